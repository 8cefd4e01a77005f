#!/usr/bin/python3
"""Reads an .xls with xlrd and prints it as JSON: each sheet's name, size and cells.

Each cell is [kind, value]: "t" text, "n" number, "d" date (value = [y, m, d] or the raw
serial when xlrd finds it ambiguous), "" empty. With --resumo only the first and last
two rows of each sheet are printed.
"""
import json
import sys

import xlrd


def celula(livro, c):
    if c.ctype == xlrd.XL_CELL_EMPTY or c.ctype == xlrd.XL_CELL_BLANK:
        return ["", None]
    if c.ctype == xlrd.XL_CELL_TEXT:
        return ["t", c.value]
    if c.ctype == xlrd.XL_CELL_DATE:
        try:
            y, m, d, *_ = xlrd.xldate_as_tuple(c.value, livro.datemode)
            return ["d", [y, m, d]]
        except xlrd.xldate.XLDateError:
            return ["d", c.value]
    if c.ctype == xlrd.XL_CELL_NUMBER:
        v = c.value
        return ["n", int(v) if v == int(v) else v]
    return ["?", str(c.value)]


def main():
    resumo = "--resumo" in sys.argv
    caminho = [a for a in sys.argv[1:] if not a.startswith("--")][0]
    livro = xlrd.open_workbook(caminho)
    saida = []
    for s in livro.sheets():
        linhas = list(range(s.nrows))
        if resumo and s.nrows > 4:
            linhas = linhas[:2] + linhas[-2:]
        saida.append({
            "nome": s.name,
            "linhas": s.nrows,
            "colunas": s.ncols,
            "celulas": [[celula(livro, s.cell(r, c)) for c in range(s.ncols)] for r in linhas],
        })
    json.dump(saida, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
