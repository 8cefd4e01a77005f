/*
 * Holds a table from search mode to receiving window, box and leave-field handler, and delivers a
 * picked code through it. entregarCodigo writes the code and returns the receiving window, which
 * the caller then hands to executarSaida. Lookups for an unknown mode give empty names and no
 * handler, so both calls then do nothing to any window.
 */
#include "Pesquisa.h"

#include "ui/Compartilhado.h"
#include "ui/Janelas.h"

#include <QMap>
#include <QVariant>
#include <QWidget>

namespace jov::registry {


namespace {

QMap<int, DestinoPesquisa> &destinos()
{
    static QMap<int, DestinoPesquisa> d = {
        {0, {QStringLiteral("Frm_Retirada"), QStringLiteral("Txtcod"), {}}},
        {1, {QStringLiteral("Frm_Eleitor"), QStringLiteral("Txtcod"), {}}},
        {2, {QStringLiteral("Frm_Relacionamentos"), QStringLiteral("Txtcod"), {}}},
        {3, {QStringLiteral("Frm_Eleitor"), QStringLiteral("Txt_Cod_Vinculo"), {}}},
    };
    return d;
}

}  // namespace

void definirDestinoPesquisa(int modo, DestinoPesquisa destino) { destinos()[modo] = std::move(destino); }

void definirSaidaPesquisa(int modo, std::function<void(QWidget *)> sair)
{
    // A mode not yet in the table gets an entry with empty names here, so janelaDestino still
    // returns null for it.
    destinos()[modo].sair = std::move(sair);
}

DestinoPesquisa destinoPesquisa(int modo) { return destinos().value(modo); }

QWidget *janelaDestino(int modo)
{
    const DestinoPesquisa d = destinoPesquisa(modo);
    if (d.janela.isEmpty())
        return nullptr;
    return ui::Janelas::existente(d.janela);
}

QWidget *entregarCodigo(int modo, const QString &codigo)
{
    // Set before the lookup, so the flag is raised even when null is returned.
    ui::Selecionado_Pesquisa = true;
    QWidget *janela = janelaDestino(modo);
    if (!janela)
        return nullptr;
    const DestinoPesquisa d = destinoPesquisa(modo);
    if (QWidget *caixa = janela->findChild<QWidget *>(d.caixa))
        caixa->setProperty("text", codigo);
    return janela;
}

void executarSaida(int modo, QWidget *janela)
{
    const DestinoPesquisa d = destinoPesquisa(modo);
    if (janela && d.sair)
        d.sair(janela);
}

}  // namespace jov::registry
