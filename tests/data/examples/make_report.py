#!/usr/bin/python3
"""Writes report_two_pairs.xlsx, the dealer's short report of the replay example.

Run with Debian's python3 (python3-openpyxl): python3 tests/data/examples/make_report.py
"""

import os

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))

ROWS = [
    ["Краткий отчет по счету 7654321"],
    [],
    [],
    ["Дата", "Инструмент", "Лот", "Цена", "Сообщение", "Своп", "Прибыль", "Баланс", "Комментарий"],
    ["15.03.2024 10:30", "GBP/USD", 10000, "1,5774", "Открыли позицию", "", "", 1000, " sl "],
    ["15,03,2024 11:00", "EUR/USD", -10000, "1.3050", "Открыли позицию", "", "", 1000, ""],
    ["15.03.2024 14:05", "GBP/USD", -10000, "1,5700", "Закрыть позицию", "", -74, 926, ""],
    ["15.03.2024 15:00", "EUR/USD", 10000, "1,3000", "Закрыть позицию", "", 50, 976, "tp"],
    ["", "", "", "", "Сообщение", "", "", "", ""],
    ["16.03.2024 10:00", "GBP/USD", 10000, "1,6000", "Открыли позицию", "", "", 976, ""],
    ["16.03.2024 11:00", "GBP/USD", -10000, "1,6100", "Закрыть позицию", "", 100, 1076, ""],
]

book = openpyxl.Workbook()
sheet = book.active
for row in ROWS:
    sheet.append(row)
book.save(os.path.join(HERE, "report_two_pairs.xlsx"))
