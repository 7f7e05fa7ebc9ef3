/*
 * Names the program's commands for the shortcut manager and writes translated captions into its
 * menus. Fixed tables drive this: registration walks the command table into the manager, and the
 * menu pass walks the caption table, finding each item by command id or by a path of positions.
 * Both slip in one extra entry carrying the site's name, known only at the call, and the count
 * functions add one for it. Context menus use no table; their present texts are read, translated
 * and written back. Popup captions go to the record of an owner-drawn menu where there is one,
 * else to the Windows menu string.
 */
#include "app/CommandTables.h"
#include <stdlib.h>
#include "app/AcceleratorManager.h"
#include "app/Translator.h"
#include "toolkit/BCMenu.h"

namespace {

struct CommandName
{
    WORD wId;
    // The place of the command in the menus, its levels joined by " - ": 32852 is Up under Move
    // under Notes. The text goes to the manager as it stands, without passing through the
    // translator.
    const char* pszName;
    bool bWithKeys;  // registered with the frame's keys, else by name only
};

// The order of the rows is the order of registration. The visit command has no row, because its
// name ends in the site, which is known only when RegisterCommandNames is called; it is registered
// right after row 32811. Keep exactly one row with that id, or GetCommandNameCount no longer gives
// the number of registrations. A row here adds no menu caption; those come from kCaptions.
const CommandName kCommands[] = {
    { 57600, "File - New", true },
    { 57601, "File - Open", true },
    { 57603, "File - Save", true },
    { 33024, "File - Properties ...", true },
    { 35260, "File - Favorites ...", true },
    { 35097, "File - File Manager", true },
    { 57604, "File - Save As ...", false },
    { 35038, "File - Merge With ...", false },
    { 35019, "File - Close", false },
    { 32884, "File - Import From - TreePad 2.7", false },
    { 32947, "File - Import From - TreePad 1.6.5", false },
    { 33034, "File - Export To - TreePad 2.7", false },
    { 32954, "File - Export To - TreePad 1.6.5", false },
    { 35067, "File - Zip and E-Mail All File To ...", false },
    { 35004, "File - Backup To ...", false },
    { 57616, "File - Open Last File", false },
    { 57665, "File - Exit", false },
    { 32804, "View - HTML - Web", true },
    { 32805, "View - HTML - Source", true },
    { 35178, "View - Focus To Tree", true },
    { 35179, "View - Focus To Editor", true },
    { 35297, "View - Toolbars - Standard", false },
    { 33041, "View - Toolbars - Tabs", false },
    { 32796, "View - Toolbars - HTML Formatting", false },
    { 35009, "View - Toolbars - RTF Formatting", false },
    { 35028, "View - Toolbars - Note Styles", false },
    { 32799, "View - Panels - Note Tree", false },
    { 59393, "View - Panels - Status Bar", false },
    { 59397, "View - RTF - Ruler", false },
    { 33023, "View - RTF - Tabs...", false },
    { 32949, "View - RTF - Options...", false },
    { 38001, "View - Full Screen", false },
    { 57643, "Edit - Undo", true },
    { 57644, "Edit - Redo", true },
    { 57635, "Edit - Cut", true },
    { 57634, "Edit - Copy", true },
    { 57637, "Edit - Paste", true },
    { 57639, "Edit - Paste Special", true },
    { 35089, "Edit - Paste Unformated Text", true },
    { 57632, "Edit - Delete", true },
    { 57642, "Edit - Select All", true },
    { 57636, "Edit - Find - Select All", true },
    { 57641, "Edit - Find - Replace", true },
    { 57640, "Edit - Find - Find Next", true },
    { 35020, "Edit - Advanced - Case - Lowercase", true },
    { 35021, "Edit - Advanced - Case - Uppercase", true },
    { 35022, "Edit - Advanced - Case - Capitalize", true },
    { 35023, "Edit - Advanced - Case - Sentencize", true },
    { 35024, "Edit - Advanced - Case - Invert Case", true },
    { 33043, "Edit - Advanced - Case - Go To Line", true },
    { 57860, "Edit - Object Properties", true },
    { 35017, "Edit - Find - Advanced Find", false },
    { 33042, "Edit - Advanced - Track Clipboard", false },
    { 35025, "Edit - Advanced - Delete Horizontal White Space", false },
    { 35081, "Edit - Advanced - Operations - Join Selected Lines", false },
    { 35078, "Edit - Advanced - Operations - Sort Selected Lines", false },
    { 35079, "Edit - Advanced - Operations - Tabify Selection", false },
    { 35080, "Edit - Advanced - Operations - Untabify Selection", false },
    { 35082, "Edit - Advanced - Operations - Reverse Selected Text", false },
    { 35065, "Edit - Advanced - Operations - Extract Web/Proxy Addresses from Selected", false },
    { 35083, "Edit - Advanced - Operations - Calculate Selected Expression", false },
    { 32844, "Notes - New Note", true },
    { 32843, "Notes - New Subnote", true },
    { 32861, "Notes - Rename", true },
    { 32860, "Notes - Delete", true },
    { 32939, "Notes - Set Icon", true },
    { 32824, "Notes - Set Description", true },
    { 32852, "Notes - Move - Up", true },
    { 32853, "Notes - Move - Down", true },
    { 32854, "Notes - Move - Left", true },
    { 32855, "Notes - Move - Right", true },
    { 32856, "Notes - Navigate - Up", true },
    { 32857, "Notes - Navigate - Down", true },
    { 32858, "Notes - Navigate - Left", true },
    { 32859, "Notes - Navigate - Right", true },
    { 32913, "Notes - Navigate - Back", true },
    { 32914, "Notes - Navigate - Forward", true },
    { 32862, "Notes - Collapse - Collapse Subnotes", true },
    { 32890, "Notes - Collapse - Collapse Single Level", true },
    { 32864, "Notes - Expand - Expand Subnotes", true },
    { 32892, "Notes - Expand - Expand Single Level", true },
    { 32867, "Notes - Copy Subnotes", true },
    { 32868, "Notes - Cut Subnotes", true },
    { 32819, "Notes - Paste Subnotes", true },
    { 32923, "Notes - Delete Subnotes", true },
    { 32883, "Notes - Advanced - Stats...", true },
    { 35060, "Notes - Enable Check Box", false },
    { 35076, "Notes - Hide", false },
    { 35109, "Notes - Color & Font - Text", false },
    { 35111, "Notes - Color & Font - Background", false },
    { 35115, "Notes - Color & Font - Bolded", false },
    { 35119, "Notes - Color & Font - Grayed", false },
    { 35121, "Notes - Color & Font - Highlighted", false },
    { 35113, "Notes - Color & Font - Reset", false },
    { 35003, "Notes - Set Format", false },
    { 32863, "Notes - Collapse - Collapse All", false },
    { 32865, "Notes - Expand - Expand All", false },
    { 32869, "Notes - Advanced - Find Nodes by Name in Current Folder ...", false },
    { 32876, "Notes - Advanced - Sort - Sort All - Sort By Name", false },
    { 32877, "Notes - Advanced - Sort - Sort All - Sort By Creation Time", false },
    { 32878, "Notes - Advanced - Sort - Sort All - Sort By Modification Time", false },
    { 32879, "Notes - Advanced - Sort - Sort Subnotes - Sort By Name", false },
    { 32880, "Notes - Advanced - Sort - Sort Subnotes - Sort By Creation Time", false },
    { 32881, "Notes - Advanced - Sort - Sort Subnotes - Sort By Modification Time", false },
    { 32917, "Notes - Advanced - Set Note Name - Text From Clipboard", false },
    { 32921, "Notes - Advanced - Set Note Name - Selected Text", false },
    { 32918, "Notes - Advanced - Set Note Name - Current Date And Time", false },
    { 32919, "Notes - Advanced - Set Note Name - Current Date", false },
    { 32920, "Notes - Advanced - Set Note Name - Current Time", false },
    { 32924, "Notes - Advanced - Auto Number Notes", false },
    { 32925, "Notes - Advanced - Export Notes To Text File", false },
    { 33050, "Notes - Advanced - Export Notes To XML File", false },
    { 32893, "Notes - Advanced - Set Read Only", false },
    { 32894, "Notes - Advanced - Crypto Protection", false },
    { 33035, "Notes - Advanced - Import From - Text File", false },
    { 33036, "Notes - Advanced - Import From - HTML File", false },
    { 33037, "Notes - Advanced - Import From - RTF File", false },
    { 33038, "Notes - Advanced - Export To - Text File", false },
    { 33039, "Notes - Advanced - Export To - HTML File", false },
    { 33040, "Notes - Advanced - Export To - RTF File", false },
    { 35177, "Notes - Advanced - E-Mail Note - As Zip...", false },
    { 35176, "Notes - Advanced - E-Mail Note - As Text...", false },
    { 32984, "Folders - New", true },
    { 32986, "Folders - Rename", true },
    { 32988, "Folders - Delete", true },
    { 35005, "Folders - Set Icon", true },
    { 35059, "Folders - Advanced - New S&hared Folder ...", false },
    { 32990, "Folders - Move Left", false },
    { 32991, "Folders - Move Right", false },
    { 32993, "Folders - Make First", false },
    { 32995, "Folders - Make Last", false },
    { 35061, "Folders - Advanced - Export to Velmora File ...", false },
    { 35069, "Folders - Advanced - Zip And E-Mail To ...", false },
    { 35077, "Folders - Show Hidden Notes", false },
    { 33000, "Folders - Advanced - Sort by Name - Asscending", false },
    { 33001, "Folders - Advanced - Sort by Name - Descending", false },
    { 35140, "Bookmarks - Set Bookmark - 0", true },
    { 35141, "Bookmarks - Set Bookmark - 1", true },
    { 35142, "Bookmarks - Set Bookmark - 2", true },
    { 35143, "Bookmarks - Set Bookmark - 3", true },
    { 35144, "Bookmarks - Set Bookmark - 4", true },
    { 35145, "Bookmarks - Set Bookmark - 5", true },
    { 35146, "Bookmarks - Set Bookmark - 6", true },
    { 35147, "Bookmarks - Set Bookmark - 7", true },
    { 35148, "Bookmarks - Set Bookmark - 8", true },
    { 35149, "Bookmarks - Set Bookmark - 9", true },
    { 35130, "Bookmarks - Go To Bookmark - 0", true },
    { 35131, "Bookmarks - Go To Bookmark - 1", true },
    { 35132, "Bookmarks - Go To Bookmark - 2", true },
    { 35133, "Bookmarks - Go To Bookmark - 3", true },
    { 35134, "Bookmarks - Go To Bookmark - 4", true },
    { 35135, "Bookmarks - Go To Bookmark - 5", true },
    { 35136, "Bookmarks - Go To Bookmark - 6", true },
    { 35137, "Bookmarks - Go To Bookmark - 7", true },
    { 35138, "Bookmarks - Go To Bookmark - 8", true },
    { 35139, "Bookmarks - Go To Bookmark - 9", true },
    { 32951, "Insert - Date and Time", true },
    { 35012, "Insert - Custom Date", true },
    { 35007, "Insert - Internal Hyperlink ...", true },
    { 35071, "Insert - Web Hyperlink ...", true },
    { 35074, "Insert - E-Mail Link ...", true },
    { 35075, "Insert - Link to File...", true },
    { 35251, "Insert - Table...", true },
    { 35232, "Insert - Picture...", true },
    { 35253, "Insert - Icon...", true },
    { 57856, "Insert - Object ...", true },
    { 35351, "Insert - Login\\Key Generator", false },
    { 32817, "Setting - Setting", true },
    { 35070, "Setting - Edit Accels", true },
    { 32833, "Tools - External Tools ...", true },
    { 32806, "Help - Help Contents", true },
    { 57664, "Help - About Velmora...", true },
    { 38000, "Help - Support", false },
    { 32811, "Help - Check for Updates", false },  // then "Help - Visit " + the site
    { 35093, "Help - FAQ", false },
    { 35094, "Help - Forum", false },
    { 33026, "RTF Editor - Bold", true },
    { 33027, "RTF Editor - Italic", true },
    { 33029, "RTF Editor - Underline", true },
    { 33030, "RTF Editor - Paragraph Left", true },
    { 33031, "RTF Editor - Paragraph Center", true },
    { 33032, "RTF Editor - Paragraph Right", true },
    { 33012, "RTF Editor - Paragraph Full", true },
    { 32950, "RTF Editor - Bullet", true },
    { 57696, "RTF Editor - Format Font", true },
    { 32952, "RTF Editor - Format Paragraph", true },
    { 33051, "RTF Editor - Strikeout", false },
    { 33055, "RTF Editor - Ident Decrease", false },
    { 33054, "RTF Editor - Ident Increase", false },
    { 33112, "RTF Editor - Numeric Bullet", false },
    { 33052, "RTF Editor - Wrap to Windows", false },
    { 33053, "RTF Editor - Wrap to Rules", false },
    { 57721, "RTF Editor - Format Text Color", false },
    { 57722, "RTF Editor - Format text Background Color", false },
    { 32818, "HTML Editor - Bold", true },
    { 32822, "HTML Editor - Italic", true },
    { 32823, "HTML Editor - Underline", true },
    { 32826, "HTML Editor - Left Justify", true },
    { 32809, "HTML Editor - Center Justify", true },
    { 32827, "HTML Editor - Right Justify", true },
    { 32946, "HTML Editor - Block Format", false },
    { 32945, "HTML Editor - Color", false },
    { 32835, "HTML Editor - Number List", false },
    { 32830, "HTML Editor - Bullet List", false },
    { 32832, "HTML Editor - Outdent", false },
    { 32834, "HTML Editor - Indent", false },
    { 32795, "HTML Editor - Image", false },
    { 32813, "HTML Editor - Absolute", false },
    { 32815, "HTML Editor - Static", false },
    { 32807, "HTML Editor - Hyperlink", false },
    { 31777, "Tray - Minimize", true },
    { 32821, "Tray - Alway on Top", false },
};

// Used only for registration. The caption pass does not look this id up but reaches the item by
// kVisitPath, so moving the menu item calls for a change there and not here.
const WORD kVisitCommand = 32808;

// The index in this list is the position on the menu bar, counted from 0, and also the first
// number of each path in kCaptions: "Fo&rmat" is 3, so "3/0/1" starts there, and "&Help" is 11.
// Inserting a menu in the middle shifts the titles after it and the paths that start at or beyond
// that position.
const char* const kMenuBar[] = { "&File", "&View", "&Edit", "Fo&rmat", "&Notes", "Fo&lders", "&Insert", "Get Content", "&Bookmarks", "&Settings", "&Tools", "&Help" };

// An item found by command id anywhere in the menu, or by a path of positions from the menu bar.
struct MenuCaption
{
    // Looked at only when pszPath is null; the rows with a path hold 0 here. The search ends at
    // the first item that takes the text, so a command standing in several popups is not changed
    // in all of them.
    UINT nId;
    // Each number is a position counted from 0 in its own menu. Separators count too, so adding or
    // removing one shifts the paths behind it. A path can also reach an item that opens a popup
    // and normally has no command id to look for, such as "0/7", the import popup of the File
    // menu.
    const char* pszPath;
    // Handed to the translator whole, with the ampersand before the access key and the tab before
    // the shortcut: "New\tCtrl+N" is one text, and editing any part of it changes what the
    // translator is asked for. The shortcut shown is only text; changing it here changes no key. A
    // literal ampersand is written twice, as in "Color && Font".
    const char* pszCaption;
};

// Writing a caption moves no item, so a path stays right whatever rows came before it; if two rows
// reach the same item, the later one wins. Keep "11/2" present exactly once, because
// TranslateMenuCaptions writes the visit caption when it meets that row. Equal captions are told
// apart by path, such as "Sort By Name" at "4/21/0/0/0" and "4/21/0/1/0".
const MenuCaption kCaptions[] = {
    { 35390, nullptr, "A&dvanced Export..." },
    { 35392, nullptr, "P&ublic to Web..." },
    { 57600, nullptr, "New\tCtrl+N" },
    { 57601, nullptr, "&Open...\tCtrl+O" },
    { 57603, nullptr, "&Save\tCtrl+S" },
    { 57604, nullptr, "Save &As..." },
    { 35038, nullptr, "Merge With ..." },
    { 35019, nullptr, "&Close" },
    { 35067, nullptr, "&Zip and E-Mail All File To ..." },
    { 35004, nullptr, "&Backup To ..." },
    { 33024, nullptr, "&Properties\tCtrl+Alt+Enter" },
    { 35260, nullptr, "&Favorites" },
    { 35097, nullptr, "&File Manager\tF12" },
    { 57608, nullptr, "&Print" },
    { 57609, nullptr, "Print Preview" },
    { 57606, nullptr, "Print Setup" },
    { 57665, nullptr, "E&xit\tAlt+F4" },
    { 0, "0/7", "&Import From..." },
    { 0, "0/8", "Export To" },
    { 38001, nullptr, "&Full Screen" },
    { 32821, nullptr, "Always on &Top" },
    { 35178, nullptr, "Focus To T&ree\tF5" },
    { 35179, nullptr, "Focus To &Editor\tF6" },
    { 0, "1/0", "&Panes" },
    { 0, "1/1", "&Toolbars" },
    { 33041, nullptr, "&Folders" },
    { 32799, nullptr, "Note &Tree" },
    { 35361, nullptr, "&Bottom Pane" },
    { 59393, nullptr, "&Status Bar" },
    { 35297, nullptr, "&Standard" },
    { 35296, nullptr, "S&upport" },
    { 35261, nullptr, "&Tree Operation" },
    { 35009, nullptr, "&RTF Formatting" },
    { 35028, nullptr, "&Note Styles" },
    { 32796, nullptr, "&HTML Formatting" },
    { 35320, nullptr, "Advanced &Edit" },
    { 35325, nullptr, "&Advanced Folder" },
    { 35341, nullptr, "A&dvanced Notes" },
    { 35344, nullptr, "&Insert Operation" },
    { 35354, nullptr, "Find &Panel" },
    { 32804, nullptr, "&Web\tCtrl+Alt+W" },
    { 32805, nullptr, "Sou&rce\tCtrl+Alt+S" },
    { 59397, nullptr, "&Ruler" },
    { 32949, nullptr, "&Options..." },
    { 33023, nullptr, "&Tabs..." },
    { 0, "1/8", "&Dock Tree" },
    { 35365, nullptr, "&Bottom" },
    { 35366, nullptr, "&Left" },
    { 35367, nullptr, "&Right" },
    { 35364, nullptr, "&Top" },
    { 57643, nullptr, "&Undo\tCtrl+Z" },
    { 57644, nullptr, "&Redo\tCtrl+Y" },
    { 57635, nullptr, "Cu&t\tCtrl+X" },
    { 57634, nullptr, "&Copy\tCtrl+C" },
    { 57637, nullptr, "&Paste\tCtrl+V" },
    { 57639, nullptr, "Paste &Special...\tAlt+Ins" },
    { 35089, nullptr, "Paste U&nformated Text\tCtrl+Alt+Ins" },
    { 57632, nullptr, "&Delete\tDel" },
    { 57642, nullptr, "S&elect All\tCtrl+A" },
    { 35277, nullptr, "Se&lect Word" },
    { 35276, nullptr, "Copy &All\tCtrl+A" },
    { 57860, nullptr, "&Object Properties\tAlt+Enter" },
    { 0, "1/13", "&Customize Toolbars..." },
    { 35379, nullptr, "&Standard" },
    { 35380, nullptr, "S&upport" },
    { 35381, nullptr, "&Tree Operation" },
    { 35382, nullptr, "&RTF Formatting" },
    { 35383, nullptr, "&Note Styles" },
    { 35384, nullptr, "&HTML Formatting" },
    { 35385, nullptr, "Advanced &Edit" },
    { 35386, nullptr, "&Advanced Folder" },
    { 35387, nullptr, "A&dvanced Notes" },
    { 35388, nullptr, "&Insert Operation" },
    { 35389, nullptr, "Find &Panel" },
    { 35368, nullptr, "Edit &Templates..." },
    { 35369, nullptr, "Insert Template\tCtrl+Down" },
    { 0, "2/14", "Find" },
    { 0, "2/15", "Advanced..." },
    { 57636, nullptr, "Find...\tCtrl+F" },
    { 57641, nullptr, "Replace...\tCtrl+H" },
    { 57640, nullptr, "Find Next\tF3" },
    { 32869, nullptr, "Find Notes by Name in Current Folder..." },
    { 35017, nullptr, "&Advanced Find ...\tCtrl+Alt+Shift+F" },
    { 33043, nullptr, "Go To Line...\tCtrl+G" },
    { 0, "2/15/2", "Case" },
    { 0, "2/15/3", "Operations" },
    { 0, "2/15/4", "White Space" },
    { 33042, nullptr, "Track Clipboard" },
    { 35020, nullptr, "Lowercase\tCtrl+Alt+Shift+L" },
    { 35021, nullptr, "Uppercase\tCtrl+Alt+Shift+U" },
    { 35022, nullptr, "Capitalize\tCtrl+Alt+Shift+P" },
    { 35023, nullptr, "Sentencize\tCtrl+Alt+Shift+J" },
    { 35024, nullptr, "Invert Case\tCtrl+Alt+Shift+K" },
    { 35081, nullptr, "Join Selected Lines" },
    { 35078, nullptr, "Sort Selected Lines" },
    { 35079, nullptr, "Tabify Selection" },
    { 35080, nullptr, "Untabify Selection" },
    { 35082, nullptr, "Reverse Selected Text" },
    { 35065, nullptr, "Extract Web/Proxy Addresses from Selected" },
    { 35083, nullptr, "Calculate Selected Expression" },
    { 35284, nullptr, "Trim Left" },
    { 35285, nullptr, "Trim Right" },
    { 35286, nullptr, "Trim Both" },
    { 35025, nullptr, "Delete Horizontal White Space" },
    { 0, "3/2", "Text" },
    { 0, "3/0/0", "Font Style" },
    { 0, "3/0/1", "Format" },
    { 0, "3/0/2", "Align" },
    { 0, "3/0/3", "Style" },
    { 0, "3/0/4", "Line Spacing" },
    { 33052, nullptr, "Wrap To Windows" },
    { 33053, nullptr, "Wrap To Ruler" },
    { 35287, nullptr, "Clear Format" },
    { 33026, nullptr, "Bold" },
    { 33027, nullptr, "Italic" },
    { 33029, nullptr, "Underline" },
    { 33051, nullptr, "Strikeout" },
    { 35218, nullptr, "Subscript" },
    { 35219, nullptr, "Superscript" },
    { 35221, nullptr, "Disabled" },
    { 35258, nullptr, "Upper Case" },
    { 35259, nullptr, "Lower Case" },
    { 57696, nullptr, "Font" },
    { 35345, nullptr, "Font Up" },
    { 35346, nullptr, "Font Down" },
    { 32952, nullptr, "Paragraph" },
    { 57721, nullptr, "Text Color" },
    { 57722, nullptr, "Text Fill" },
    { 33030, nullptr, "&Left" },
    { 33031, nullptr, "Center" },
    { 33032, nullptr, "&Right" },
    { 33012, nullptr, "Full" },
    { 33055, nullptr, "Ident Decrease" },
    { 35212, nullptr, "Ident Increase" },
    { 32950, nullptr, "Bulled List" },
    { 33112, nullptr, "&Numeric List\tCtrl+Shift+N" },
    { 35275, nullptr, "Custom" },
    { 0, "3/1/0", "Font Style" },
    { 0, "3/1/1", "Format" },
    { 0, "3/1/2", "Align" },
    { 0, "3/1/3", "Style" },
    { 0, "3/1/5", "Image" },
    { 0, "3/1/6", "Table" },
    { 0, "3/1/7", "Items" },
    { 1274, nullptr, "Edit Mode" },
    { 0, "3/1/0/0", "Bold" },
    { 0, "3/1/0/1", "Italic" },
    { 0, "3/1/0/2", "Underline" },
    { 0, "3/1/1/0", "Text Color" },
    { 0, "3/1/1/1", "Fill Color" },
    { 0, "3/1/1/2", "Background Color" },
    { 0, "3/1/2/0", "Left" },
    { 0, "3/1/2/1", "Center" },
    { 0, "3/1/2/2", "Right" },
    { 0, "3/1/3/1", "Bulled List" },
    { 0, "3/1/3/0", "Numeric List" },
    { 0, "3/1/3/3", "Outdent" },
    { 0, "3/1/3/4", "Indent" },
    { 0, "3/1/5/0", "Insert" },
    { 0, "3/1/5/2", "Absolute position" },
    { 0, "3/1/5/3", "Static position" },
    { 0, "3/1/6/0", "Insert Table" },
    { 0, "3/1/6/2", "Add Column Left" },
    { 0, "3/1/6/3", "Add Column Right" },
    { 0, "3/1/6/4", "Add Row Top" },
    { 0, "3/1/6/5", "Add Row Bottom" },
    { 0, "3/1/6/7", "Delete Col" },
    { 0, "3/1/6/8", "Delete Row" },
    { 0, "3/1/6/10", "Combine Cells" },
    { 0, "3/1/6/11", "Split Cell" },
    { 0, "3/1/6/13", "Cell Background Color" },
    { 0, "3/1/6/15", "Table Properties" },
    { 0, "3/1/7/0", "Insert Horizontal Line" },
    { 0, "3/1/7/1", "Customize Horizontal Line" },
    { 0, "3/1/7/3", "Customize Hyperlink" },
    { 0, "3/2/0", "Word Wrap" },
    { 0, "4/0", "New Note\tShift+Ins" },
    { 0, "4/1", "New Subnote\tIns" },
    { 0, "4/2", "Rename\tF2" },
    { 0, "4/3", "Delete\tDel" },
    { 0, "4/5", "Appearance..." },
    { 0, "4/6", "Icon\tCtrl+Shift+F2" },
    { 0, "4/7", "Check Box" },
    { 0, "4/9", "Copy Notes\tCtrl+C" },
    { 0, "4/10", "Cut Notes\tCtrl+X" },
    { 0, "4/11", "Paste Notes\tCtrl+V" },
    { 0, "4/12", "Delete Subnotes\tCtrl+Del" },
    { 0, "4/14", "Move" },
    { 0, "4/15", "Navigate" },
    { 0, "4/16", "Collapse" },
    { 0, "4/17", "Expand" },
    { 0, "4/18", "Copy" },
    { 0, "4/20", "Convert" },
    { 0, "4/21", "Advanced..." },
    { 0, "4/23", "Note Settings" },
    { 0, "4/24", "Set Reminder" },
    { 0, "4/5/0", "Color && Font" },
    { 0, "4/5/2", "Read Only" },
    { 0, "4/5/4", "Hide" },
    { 0, "4/5/5", "Show Hidden Notes" },
    { 0, "4/14/0", "Up\tShift+Up" },
    { 0, "4/14/1", "Down\tShift+Down" },
    { 0, "4/14/2", "Left\tShift+Left" },
    { 0, "4/14/3", "Right\tShift+Right" },
    { 0, "4/15/0", "Up\tUp" },
    { 0, "4/15/1", "Down\tDown" },
    { 0, "4/15/2", "Left\tLeft" },
    { 0, "4/15/3", "Right\tRight" },
    { 0, "4/15/5", "Back\tCtrl+Left" },
    { 0, "4/15/6", "Forward\tCtrl+Right" },
    { 0, "4/15/8", "To Root Node\tCtrl+BackSpace" },
    { 0, "4/15/9", "To Parent Note\tBackSpace" },
    { 0, "4/15/11", "Switch\tCtrl+Tab" },
    { 0, "4/16/0", "Collapse Subnotes\tCtrl+D" },
    { 0, "4/16/1", "Collapse Single Level\tGray -" },
    { 0, "4/16/2", "Collapse All" },
    { 0, "4/17/0", "Expand Subnotes\tCtrl+E" },
    { 0, "4/17/1", "Expand Single Level\tGray +" },
    { 0, "4/17/2", "Expand All" },
    { 0, "4/18/0", "Notes Text" },
    { 0, "4/18/1", "Notes Name" },
    { 0, "4/18/2", "Notes Path" },
    { 0, "4/18/4", "Name To Note" },
    { 0, "4/21/0", "Sort" },
    { 0, "4/21/1", "Set Note Name" },
    { 0, "4/21/2", "Auto Number Notes" },
    { 0, "4/21/3", "Export Notes To Text File..." },
    { 0, "4/21/4", "Export Notes To XML File..." },
    { 0, "4/21/6", "Import From..." },
    { 0, "4/21/7", "Export To..." },
    { 0, "4/21/8", "Export Selected To..." },
    { 0, "4/21/9", "E-Mail Note" },
    { 0, "4/21/10", "Zip and E-Mail Select Text" },
    { 0, "4/21/12", "Virtual" },
    { 0, "4/21/13", "Attachments ..." },
    { 0, "4/21/14", "Set View Password" },
    { 0, "4/21/15", "Description\tShift+F2" },
    { 0, "4/21/16", "Stats\tShift+Enter" },
    { 0, "4/21/0/0", "Sort All" },
    { 0, "4/21/0/1", "Sort Subnotes" },
    { 0, "4/21/1/0", "Text From Clipboard" },
    { 0, "4/21/1/1", "Selected Text" },
    { 0, "4/21/1/2", "Current Date And Time" },
    { 0, "4/21/1/3", "Current Date" },
    { 0, "4/21/1/4", "Current Time" },
    { 0, "4/21/6/0", "Text File" },
    { 0, "4/21/6/1", "HTML File" },
    { 0, "4/21/6/2", "RTF File" },
    { 0, "4/21/6/4", "Folder (Multiimport)" },
    { 0, "4/21/7/0", "Text File" },
    { 0, "4/21/7/1", "HTML File" },
    { 0, "4/21/7/2", "RTF File" },
    { 0, "4/21/8/0", "Text File" },
    { 0, "4/21/8/1", "HTML File" },
    { 0, "4/21/8/2", "RTF File" },
    { 0, "4/21/9/0", "As Text..." },
    { 0, "4/21/9/1", "As Zip..." },
    { 0, "4/21/10/0", "As Text..." },
    { 0, "4/21/10/1", "As Zip..." },
    { 0, "4/21/0/0/0", "Sort By Name" },
    { 0, "4/21/0/0/1", "Sort By Creation Time" },
    { 0, "4/21/0/0/2", "Sort By Modification Time" },
    { 0, "4/21/0/1/0", "Sort By Name" },
    { 0, "4/21/0/1/1", "Sort By Creation Time" },
    { 0, "4/21/0/1/2", "Sort By Modification Time" },
    { 0, "5/0", "New\tF7" },
    { 0, "5/1", "Rename\tShift+F7" },
    { 0, "5/2", "Delete\tCtrl+F7" },
    { 0, "5/3", "Set Icon\tCtrl+Shift+F7" },
    { 0, "5/4", "Description" },
    { 0, "5/6", "Make First" },
    { 0, "5/7", "Move Left" },
    { 0, "5/8", "Move Right" },
    { 0, "5/9", "Make Last" },
    { 0, "5/11", "Advanced..." },
    { 0, "5/13", "Folder Settings" },
    { 0, "5/11/0", "New Virtual Folder ..." },
    { 0, "5/11/1", "Auto Calendar Folder" },
    { 0, "5/11/3", "Sort by Name" },
    { 0, "5/11/5", "Export to Velmora File ..." },
    { 0, "5/11/6", "Zip And E-Mail To ..." },
    { 0, "5/11/3/0", "Ascending" },
    { 0, "5/11/3/1", "Descending" },
    { 35351, nullptr, "Login\\Key Generator" },
    { 32951, nullptr, "Date and Time ...\tCtrl+Shift+T" },
    { 35012, nullptr, "Custom Date ...\tCtrl+Shift+D" },
    { 35007, nullptr, "Internal Hyperlink ...\tCtrl+Shift+H" },
    { 35071, nullptr, "Web Hyperlink ...\tCtrl+Shift+W" },
    { 35074, nullptr, "E-Mail Link ...\tCtrl+Shift+E" },
    { 35075, nullptr, "Link to File ...\tCtrl+Shift+F" },
    { 0, "6/9", "Template" },
    { 35251, nullptr, "Table" },
    { 35232, nullptr, "Picture..." },
    { 35253, nullptr, "&Icon\tCtrl+Shift+I" },
    { 57856, nullptr, "Object...\tCtrl+Shift+O" },
    { 0, "6/9/0", "Folders" },
    { 0, "6/9/1", "Note" },
    { 0, "6/9/2", "Selected text" },
    { 0, "6/9/0/0", "Insert..." },
    { 0, "6/9/0/1", "Save Current As Template..." },
    { 0, "6/9/1/0", "Insert..." },
    { 0, "6/9/1/1", "Save Current As Template..." },
    { 0, "6/9/2/0", "Insert..." },
    { 0, "6/9/2/1", "Save Current As Template..." },
    { 0, "7/0", "Internet Explorer" },
    { 0, "7/0/0", "History" },
    { 0, "8/0", "Set Bookmark" },
    { 0, "8/1", "Go To Bookmark" },
    { 0, "8/2", "Clear Bookmark" },
    { 35070, nullptr, "Edit Accels\tCtrl+F9" },
    { 35322, nullptr, "Styles..." },
    { 35359, nullptr, "Reminders..." },
    { 32817, nullptr, "Settings\tF9" },
    { 0, "9/6", "Language" },
    { 35700, nullptr, "English" },
    { 0, "10/0", "External Tools...\tF11" },
    { 0, "11/0", "Help Contents\tF1" },
    { 0, "11/1", "Support" },
    { 0, "11/2", "Check for Updates" },  // then "Visit " + the site at 11/3
    { 0, "11/5", "Forum" },
    { 0, "11/7", "Tip Of Day..." },
    { 0, "11/8", "&About Velmora..." },
};

// Position 3 in the popup at position 11, the Help menu, right behind "Check for Updates".
// Inserting an item above it in that menu means changing this path too.
const char kVisitPath[] = "11/3";

// Writes through Windows alone and does not touch the record of an owner-drawn menu; for popups go
// through SetCaptionAt or SetCaptionOf. A null menu, or an item Windows does not find, gives
// FALSE.
BOOL SetItemText(HMENU hMenu, UINT nItem, BOOL bByPosition, const CString& strText)
{
    MENUITEMINFOA mii = { sizeof(mii) };
    // Only the text is marked for change, so the item keeps its id, check mark, enabled state and
    // popup.
    mii.fMask = MIIM_STRING;
    // The field is not const because it also serves for reading text out. Here Windows only reads
    // it and keeps its own copy, so the caller's string may go away afterwards.
    mii.dwTypeData = const_cast<char*>((const char*)strText);
    return hMenu && ::SetMenuItemInfoA(hMenu, nItem, bByPosition, &mii);
}

// The owner-drawn menu object of a handle, null for a plain menu.
BCMenu* OwnerDrawnMenu(HMENU hMenu)
{
    // The permanent lookup finds only menu objects already attached to the handle and makes no
    // temporary one. The class is checked before the cast because a plain CMenu may be attached as
    // well. The object stays with its owner; callers must not delete it.
    CMenu* pMenu = CMenu::FromHandlePermanent(hMenu);
    return pMenu && pMenu->IsKindOf(RUNTIME_CLASS(BCMenu)) ? static_cast<BCMenu*>(pMenu) : nullptr;
}

// An item's caption by position: its record's text in an owner-drawn popup, else its string.
BOOL SetCaptionAt(HMENU hMenu, UINT nPos, const CString& strText)
{
    // An owner-drawn item is painted from its record, so changing only the Windows string would
    // leave the old caption on screen. The result is returned as it is, with no second try through
    // Windows.
    if (BCMenu* pMenu = OwnerDrawnMenu(hMenu))
        return pMenu->SetMenuText(nPos, strText, MF_BYPOSITION);
    return SetItemText(hMenu, nPos, TRUE, strText);
}

// The caption of the first item of the command, searching the popups of the menu bar.
BOOL SetCaptionOf(HMENU hBar, UINT nID, const CString& strText)
{
    // The entries of the bar are asked from left to right, and the first popup that accepts the
    // text ends the search. An entry without an owner-drawn popup is passed over and left to the
    // call after the loop.
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        BCMenu* pMenu = OwnerDrawnMenu(::GetSubMenu(hBar, i));
        if (pMenu && pMenu->SetMenuText(nID, strText, 0))
            return TRUE;
    }
    // Reached when no owner-drawn popup took the text. Windows looks for a command id in nested
    // popups as well as in the bar itself, so plain menus are covered by this one call.
    return SetItemText(hBar, nID, FALSE, strText);
}

// Follows a path "a/b/c" of positions: the submenu holding the last position and that position.
HMENU MenuOfPath(HMENU hMenu, const char* pszPath, UINT& nPos)
{
    const char* p = pszPath;
    // For "4/21/0" the first round reads 4, sees the slash and steps into the popup at 4; the
    // second does the same with 21; the third reads 0, finds no slash and returns that popup with
    // nPos 0. The last number is not followed, which lets a path name an item that itself opens a
    // popup: "4/21" gives the Notes popup and position 21.
    for (;;) {
        char* pEnd = nullptr;
        nPos = (UINT)strtoul(p, &pEnd, 10);
        if (*pEnd != '/')
            return hMenu;
        // The result is null when the position does not exist or its item opens no popup, so a
        // path that does not fit the layout ends here. nPos then holds the number that failed, so
        // callers must test the returned menu before using it.
        hMenu = ::GetSubMenu(hMenu, (int)nPos);
        if (!hMenu)
            return nullptr;
        p = pEnd + 1;
    }
}

void SetCaption(HMENU hMenu, const MenuCaption& row, const CString& strText)
{
    // The path decides, and the id counts only without one. row.pszCaption is not read here: the
    // text comes in already translated, which lets the visit row leave its caption null.
    if (row.pszPath) {
        UINT nPos = 0;
        // A path that leads nowhere skips the row without a report. The results of both setters
        // are dropped as well, so a row that does not match the menu shows only as a caption left
        // unchanged.
        if (HMENU hSubMenu = MenuOfPath(hMenu, row.pszPath, nPos))
            SetCaptionAt(hSubMenu, nPos, strText);
    } else {
        SetCaptionOf(hMenu, row.nId, strText);
    }
}

}  // namespace

int GetCommandNameCount()
{
    // The extra one is the visit command, which RegisterCommandNames adds outside the table. New
    // rows are counted by themselves, but another command registered outside the table would need
    // its own addition here.
    return (int)(sizeof(kCommands) / sizeof(kCommands[0])) + 1;
}

int GetMenuCaptionCount()
{
    // The extra one is the visit caption, written through kVisitPath. The titles in kMenuBar are
    // not counted.
    return (int)(sizeof(kCaptions) / sizeof(kCaptions[0])) + 1;
}

void RegisterCommandNames(CAcceleratorManager& manager, CFrameWnd* pFrame, const CString& strSite)
{
    // The frame is connected before the first command goes in, because the rows with bWithKeys are
    // registered with that frame's keys.
    manager.Connect(pFrame);
    for (const CommandName& c : kCommands) {
        if (c.bWithKeys)
            manager.CreateEntry(c.wId, c.pszName, true);
        else
            manager.AddCommand(c.wId, c.pszName);
        // The test hits one row, so the visit command is registered once, directly behind it and
        // by name only. With the site "abc" its name is "Help - Visit abc".
        if (c.wId == 32811)  // "Help - Check for Updates" is followed by the visit command
            manager.AddCommand(kVisitCommand, "Help - Visit " + strSite);
    }
    // Both calls come after the loop, when the command list is complete; made earlier, they would
    // work on a part of it. A command added to this function later belongs above them.
    manager.RebuildAccelTable();
    manager.CreateDefaultTable();
}

void TranslateMenuCaptions(HMENU hMenu, const CTranslator& translator, const CString& strSite)
{
    // The titles are addressed by their index and written straight to the Windows menu, not
    // through SetCaptionAt. On a bar with fewer entries the surplus titles simply find no item.
    for (int i = 0; i < (int)(sizeof(kMenuBar) / sizeof(kMenuBar[0])); ++i)
        SetItemText(hMenu, (UINT)i, TRUE, translator.Translate(kMenuBar[i]));
    // A copy is needed because Insert changes the string in place and strSite belongs to the
    // caller.
    CString strVisit = strSite;
    int nWww = strVisit.Find("www");
    // Puts the access key mark before "www", or at the front when that does not occur: "abcwww"
    // has it at 3 and becomes "abc&www", while "abc" gives -1 and becomes "&abc".
    strVisit.Insert(nWww < 0 ? 0 : nWww, '&');
    const MenuCaption visit = { 0, kVisitPath, nullptr };
    for (const MenuCaption& row : kCaptions) {
        // The source text comes from the table and not from the menu, so the function can run
        // again on the same menu for another language without translating a translation.
        SetCaption(hMenu, row, translator.Translate(row.pszCaption));
        // pszPath is tested first because the rows found by id have null there, which strcmp must
        // not be given. The translator receives the complete text with the site in it, for
        // instance "Visit &abc".
        if (row.pszPath && strcmp(row.pszPath, "11/2") == 0)
            SetCaption(hMenu, visit, translator.Translate("Visit " + strVisit));
    }
}

// Works on the texts the menu holds now, unlike TranslateMenuCaptions. A second run on the same
// menu would hand the translator what the first run wrote, so call it once on a freshly loaded
// menu.
void TranslateContextMenu(HMENU hMenu, const CTranslator& translator)
{
    // Looked up afresh at each level, since a popup is a menu of its own and may or may not have
    // an owner-drawn object, whatever its parent has.
    BCMenu* pOwnerDrawn = OwnerDrawnMenu(hMenu);
    // GetMenuItemCount gives -1 for a handle that is no menu, and the loop then does not run. Only
    // captions change inside it, so the positions stay valid throughout.
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        CString strText;
        // The text is read from the place SetCaptionAt will write to: the record of an owner-drawn
        // menu, else the Windows string. The buffer takes 255 characters and the terminator; a
        // result of 0, as for a separator, leaves strText empty.
        if (pOwnerDrawn)
            pOwnerDrawn->GetMenuText((UINT)i, strText, MF_BYPOSITION);
        else if (char szText[256] = {}; ::GetMenuStringA(hMenu, (UINT)i, szText, sizeof szText, MF_BYPOSITION) > 0)
            strText = szText;
        if (!strText.IsEmpty())
            SetCaptionAt(hMenu, (UINT)i, translator.Translate(strText));
        // Runs also for an item whose own text was empty. An item that opens a popup has its
        // caption handled first and then the popup's items, to any depth.
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i))
            TranslateContextMenu(hSubMenu, translator);
    }
}
