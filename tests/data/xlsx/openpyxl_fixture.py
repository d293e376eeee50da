# Writes openpyxl.xlsx, a reader fixture made by another program than ours.
# Run with Debian's interpreter and python3-openpyxl: /usr/bin/python3 openpyxl_fixture.py
import datetime
import openpyxl

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Kartlar"
ws.append(["Kod", "Ad", "Tutar", "Adet", "Tarih", "Saat", "Aktif", "PostaKodu", "Oran", "Formul"])
ws["AB1"] = "Uzak"
ws.append(["STK1", "Çay 1 kg", 12.5, 1500, datetime.datetime(2026, 1, 1), datetime.time(10, 30, 15), True, "06100",
           0.25, "=D2*2"])
ws["E2"].number_format = "dd.mm.yyyy"
ws["I2"].number_format = "0%"
ws["AB2"] = "sağ uç"
# rows 3 and 4 are left out
ws["A5"] = "  STK2  "
ws["C5"] = 1500.0
ws["D5"] = -3
ws["E5"] = datetime.datetime(2026, 3, 14, 9, 5, 7)
ws["E5"].number_format = "yyyy-mm-dd hh:mm:ss"
ws["G5"] = False
ws["H5"] = "NULL"
ws2 = wb.create_sheet("Ikinci")
ws2["A1"] = "ikinci sayfa"
wb.save("openpyxl.xlsx")
