#!/usr/bin/env bash
# Remakes the reader fixtures of this folder with programs other than ours:
#   libreoffice.xlsx / libreoffice.xls  LibreOffice Calc from libreoffice.fods (Debian's libreoffice-calc-nogui)
#   openpyxl.xlsx                       openpyxl (Debian's python3-openpyxl)
#   elle.xlsx / bozuk_sayfa.xlsx        XML written by hand, zipped by Python
set -euo pipefail
cd "$(dirname "$0")"
profile=$(mktemp -d)
HOME="$profile" soffice --headless --convert-to xlsx libreoffice.fods
HOME="$profile" soffice --headless --convert-to xls libreoffice.fods
rm -rf "$profile"
/usr/bin/python3 openpyxl_fixture.py
/usr/bin/python3 elle_fixture.py
