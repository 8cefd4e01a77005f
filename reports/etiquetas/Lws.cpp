/*
 * Converts a sheet layout to and from key=value text. Reading sends each line through a key lookup
 * that yields the field to fill, then through the same digit and range check offered to other
 * callers, so a field changes only once its value has passed. Lines are applied in order and
 * independently: one refused value does not stop the rest, and a repeated key keeps its last
 * accepted value.
 */
#include "Lws.h"

#include "db/FalhaGravacao.h"

#include <QFile>
#include <QSaveFile>

namespace jov::reports::etiquetas {

namespace {
// Returns a pointer into the caller's struct, so assigning through it changes the layout directly;
// null marks an unknown key.
QString *campo(Folha &f, const QString &chave)
{
    if (chave == QLatin1String("columns")) return &f.columns;
    if (chave == QLatin1String("rows")) return &f.rows;
    if (chave == QLatin1String("columnspacing")) return &f.columnspacing;
    if (chave == QLatin1String("rowspacing")) return &f.rowspacing;
    if (chave == QLatin1String("topmargin")) return &f.topmargin;
    if (chave == QLatin1String("leftmargin")) return &f.leftmargin;
    return nullptr;
}
}  // namespace

Faixa faixaDe(const QString &chave)
{
    if (chave == QLatin1String("columns") || chave == QLatin1String("rows"))
        return {1, 100};
    if (chave == QLatin1String("rowspacing"))
        return {1, 10000};
    // Both margins and columnspacing end here, as does any unknown key.
    return {1, 1000};
}

bool valorValido(const QString &chave, const QString &valor)
{
    // Six digits at most keep toInt() from overflowing; "000012" passes as 12, "0000012" is
    // refused.
    if (valor.isEmpty() || valor.size() > 6)
        return false;
    for (QChar c : valor)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int v = valor.toInt();
    const Faixa f = faixaDe(chave);
    return v >= f.minimo && v <= f.maximo;
}

bool gravarLws(const QString &arquivo, const Folha &f)
{
    // QSaveFile writes to a temporary file, so an existing file stays intact until the final
    // commit.
    QSaveFile s(arquivo);
    if (!s.open(QIODevice::WriteOnly))
        return false;
    const QString texto = QStringLiteral("[LABEL WIZARD SETTINGS]\r\ncolumns=%1\r\nrows=%2\r\ncolumnspacing=%3\r\n"
                                         "rowspacing=%4\r\ntopmargin=%5\r\nleftmargin=%6\r\n")
                              .arg(f.columns, f.rows, f.columnspacing, f.rowspacing, f.topmargin, f.leftmargin);
    s.write(texto.toLatin1());
    return db::concluirGravacao(s);
}

Leitura lerLws(const QString &arquivo, Folha &folha)
{
    Leitura r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    r.aberto = true;
    // A label file is a few short lines; anything larger is not one.
    const QByteArray dados = f.read(64 * 1024);
    const QString texto = QString::fromLatin1(dados);
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        // A CR left on the value would fail the digit check.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const QStringList partes = linha.split(QLatin1Char('='));
        if (partes.size() < 2)
            continue;
        QString *c = campo(folha, partes[0]);
        if (!c)
            continue;
        if (!valorValido(partes[0], partes[1])) {
            r.recusadas << partes[0];
            continue;
        }
        *c = QString::number(partes[1].toInt());
        r.lidas << partes[0];
    }
    return r;
}

}  // namespace jov::reports::etiquetas
