#pragma once
// A person's age in whole years, months and days on a given day.
#include <QDate>
#include <QString>

namespace jov::registry {

struct Idade {
    bool valida = false;  // false when the birth date is not a date
    int anos = 0, meses = 0, dias = 0;
    // "<anos> Ano(s) <meses> Mês(es) <dias> Dia(s)"
    QString texto() const;
};

// The age on `hoje` of a person born on `nascimento`. A monthly anniversary that falls on a
// day the month lacks (the 29th to the 31st, or 29 February in a common year) counts on
// the month's last day.
Idade CalcularIdade(const QDate &nascimento, const QDate &hoje);
// The same from the text "dd/MM/yyyy"; invalid for any other text.
Idade CalcularIdade(const QString &nascimento, const QDate &hoje);

}  // namespace jov::registry
