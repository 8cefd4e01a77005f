#include "Idade.h"

#include "checks/Verificacoes.h"

namespace jov::registry {

namespace {

// Day `dia` of the month, or the month's last day when it is shorter.
QDate diaNoMes(int ano, int mes, int dia)
{
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, qMin(dia, primeiro.daysInMonth()));
}

}  // namespace

QString Idade::texto() const
{
    return QStringLiteral("%1 Ano(s) %2 Mês(es) %3 Dia(s)").arg(anos).arg(meses).arg(dias);
}

Idade CalcularIdade(const QDate &b, const QDate &t)
{
    Idade r;
    if (!b.isValid() || !t.isValid())
        return r;
    r.valida = true;
    // The last anniversary on or before today.
    int ano = t.year();
    if (diaNoMes(ano, b.month(), b.day()) > t)
        --ano;
    r.anos = ano - b.year();
    // Whole months since that anniversary, then the days since the last monthly one.
    int meses = (t.year() - ano) * 12 + t.month() - b.month();
    QDate marco = diaNoMes(t.year(), t.month(), b.day());
    if (marco > t) {
        --meses;
        const QDate anterior = QDate(t.year(), t.month(), 1).addMonths(-1);
        marco = diaNoMes(anterior.year(), anterior.month(), b.day());
    }
    r.meses = meses;
    r.dias = int(marco.daysTo(t));
    return r;
}

Idade CalcularIdade(const QString &nascimento, const QDate &hoje)
{
    if (!dataValida(nascimento))
        return {};
    return CalcularIdade(QDate::fromString(nascimento, QStringLiteral("dd/MM/yyyy")), hoje);
}

}  // namespace jov::registry
