// The names of the files in a shared folder's directories, each spelled here only.
// Existing shares hold files of exactly these names, so none of them may change.
#pragma once

namespace NoteDirectoryFiles
{
// A note's directory: what the note is
inline constexpr char kName[] = "Name.txt";
inline constexpr char kType[] = "Type.txt";
inline constexpr char kContent[] = "Content.rtf";  // the body, whatever the note's type
inline constexpr char kAnyContent[] = "Content.*";  // the body under any ending a share may hold
inline constexpr char kIcon[] = "Icon.txt";
inline constexpr char kDescription[] = "Describtion.txt";  // spelled so in every share
inline constexpr char kPassword[] = "PasswordProtect.txt";
inline constexpr char kAttachments[] = "Attachments.txt";

// A note's directory: the marks and the look, one property each
inline constexpr char kSelect[] = "Select.txt";
inline constexpr char kExpand[] = "Expand.txt";
inline constexpr char kCheck[] = "Check.txt";
inline constexpr char kHide[] = "Hide.txt";
inline constexpr char kColor[] = "Color.txt";
inline constexpr char kBackColor[] = "Bk_Color.txt";
inline constexpr char kBold[] = "Bold.txt";
inline constexpr char kItalic[] = "Italic.txt";
inline constexpr char kUnderlined[] = "Underlined.txt";
inline constexpr char kStrikeout[] = "Strikeout.txt";
inline constexpr char kGrayed[] = "Grayed.txt";
inline constexpr char kHighlighted[] = "Highlighted.txt";
inline constexpr char kReadOnly[] = "ReadOnly.txt";

// The shared folder's own directory: the mark that makes it a share
inline constexpr char kShareDescription[] = "description.txt";
}
