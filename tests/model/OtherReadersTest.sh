#!/usr/bin/env bash
# Saves documents through the test executable, then reads them with readers
# that are not ours: Info-ZIP's unzip for the zipped "Contents" and Python's
# olefile for the compound file. Then the whole-but-damaged documents of the
# corpus, as olefile reads them, must open as the program reads them.
# Usage: OtherReadersTest.sh TESTS_EXE WINE_RUN
set -euo pipefail
tests_exe=$1
wine_run=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

VELMORA_SAMPLE_FOLDER=$folder "$wine_run" "$tests_exe" --gtest_also_run_disabled_tests \
  --gtest_filter=DocumentTest.DISABLED_WriteSamplesForOtherReaders --gtest_brief=1

unzip -t "$folder/contents.zip"
# one entry: the temporary file's path without its drive, ending in Content.all
entries=$(unzip -Z1 "$folder/contents.zip")
case "$entries" in
  *$'\n'* | "" ) echo "not one entry in the zip: $entries"; exit 1 ;;
  */Content.all) ;;
  *) echo "unexpected entry in the zip: $entries"; exit 1 ;;
esac
unzip -p "$folder/contents.zip" "$entries" > "$folder/unzipped"

# Debian's own Python, which has the python3-olefile package
/usr/bin/python3 - "$folder" <<'PY'
import sys, olefile
folder = sys.argv[1]
ole = olefile.OleFileIO(folder + "/plain.vlm")
streams = [e for e in ole.direntries if e is not None and e.entry_type == olefile.STGTY_STREAM]
names = [e.name for e in sorted(streams, key=lambda e: e.sid)]
print("streams in directory order:", names)
four = [n for n in names if n in ("CommonInformation", "Contents", "Bookmark", "Reminds")]
assert four == ["CommonInformation", "Contents", "Bookmark", "Reminds"], four
assert ole.openstream("att_1").read() == b"attachment bytes", "attachment stream lost"
contents = ole.openstream("Contents").read()
with open(folder + "/unzipped", "rb") as f:
    assert f.read() == contents, "the zipped Contents differs from the plain one"
print("compound file and ZIP read by other readers: OK")
PY

# Each whole-but-damaged document of the corpus as olefile reads it, a file per stream.
corpus=$(cd "$(dirname "$0")/../data/documents" && pwd)
/usr/bin/python3 - "$folder/other-reader" "$corpus" <<'PY'
import sys, os, glob, olefile
out, corpus = sys.argv[1], sys.argv[2]
for path in sorted(glob.glob(os.path.join(corpus, "whole-but-damaged-*.vlm"))):
    stem = os.path.splitext(os.path.basename(path))[0]
    os.makedirs(os.path.join(out, stem))
    ole = olefile.OleFileIO(path)
    for entry in ole.listdir():
        name = "/".join(entry)
        with open(os.path.join(out, stem, name), "wb") as f:
            f.write(ole.openstream(name).read())
    print(stem, "read by olefile:", ", ".join("/".join(e) for e in ole.listdir()))
PY
VELMORA_OTHER_READER_FOLDER=$folder/other-reader "$wine_run" "$tests_exe" --gtest_also_run_disabled_tests \
  --gtest_filter=DocumentCorpusTest.DISABLED_WholeButDamagedDocumentsOpenAsAnotherReaderReadsThem --gtest_brief=1
