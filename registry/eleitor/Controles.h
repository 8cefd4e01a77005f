#pragma once
#include <initializer_list>
// The small builders and field helpers of the person window's code (its two source files).
#include "db/Base.h"
#include "endereco/Enderecos.h"
#include "ui/Formularios.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"
#include "Rivo_Text.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace jov::registry::detalhe {


inline const QString kDataVazia = QStringLiteral("__/__/____");
inline const QString kTelVazio = QStringLiteral("____-____");
inline const QString kCpfVazio = QStringLiteral("___.___.___-__");
inline const QString kDddVazio = QStringLiteral("__");

inline const QColor Cor_Cinza = ui::corVB(0xE0E0E0);       // observation box at rest
inline const QColor Cor_Azul_Claro = ui::corVB(0xFFC0C0);  // observation box with focus / filled
inline const QColor Cor_Opcao_Cinza = ui::corVB(0x808080);
inline const QColor Cor_Verde = ui::corVB(0xC000);
inline const QColor Cor_Vermelho = ui::corVB(0xFF);
inline const QColor Cor_Azul = ui::corVB(0xC00000);
inline const QColor Cor_Idade = ui::corVB(0x404040);

inline QColor corPreenchido() { return QApplication::palette().color(QPalette::ToolTipBase); }
inline QColor corBotao() { return QApplication::palette().color(QPalette::Button); }
inline QColor corTextoBotao() { return QApplication::palette().color(QPalette::ButtonText); }

inline void negrito(QWidget *w, bool sim)
{
    if (!w)
        return;
    QFont f = w->font();
    f.setBold(sim);
    w->setFont(f);
}

inline void corTexto(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

inline void corFundoJanela(QWidget *w, const QColor &cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::Button, cor);
    w->setPalette(p);
}

// The text of any field (enhanced, masked or plain box, list, multi-line box).
inline QString textoDe(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return w->property("text").toString();
}

inline QString texto(const Rivo_Text *r) { return r->TXTUSUARIO(); }

// Chooses the item whose key is `chave`; none when the key is null or absent.
inline void escolherChave(QComboBox *lista, const QVariant &chave)
{
    lista->setCurrentIndex(-1);
    if (chave.isNull() || chave.toString().trimmed().isEmpty())
        return;
    const QString k = chave.toString().trimmed();
    for (int i = 0; i < lista->count(); ++i)
        if (!lista->itemData(i).isNull() && lista->itemData(i).toString() == k) {
            lista->setCurrentIndex(i);
            return;
        }
}

// The key of the chosen item when the list shows a text; null otherwise.
inline QVariant chaveEscolhida(const QComboBox *lista)
{
    if (lista->currentIndex() < 0 || lista->currentText().trimmed().isEmpty())
        return {};
    return lista->currentData();
}

// Fills a list from a fixed statement: a first item, then one per row with its key. A table
// that cannot be read leaves the list empty; `falha`, when given, receives why (and a list
// given a `falha` already set is left empty unread).
inline void encherLista(QComboBox *lista, const QString &sql, const QString &colTexto,
                 const QString &colChave, const QString &primeiro, QString *falha = nullptr)
{
    lista->clear();
    if (falha && !falha->isEmpty())
        return;  // an earlier list already failed: no second wait for the same lock
    try {
        db::Recordset rs = Db_Principal().openSql(sql);
        if (rs.RecordCount() == 0)
            return;
        lista->addItem(primeiro);
        for (; !rs.EOF_(); rs.MoveNext())
            lista->addItem(rs.text(colTexto),
                           colChave.isEmpty() ? QVariant() : QVariant(rs.text(colChave)));
    } catch (const std::exception &e) {
        if (falha && falha->isEmpty())
            *falha = QString::fromUtf8(e.what());
    }
    lista->setCurrentIndex(-1);
}

// A date column read back as "dd/MM/yyyy" whether stored as ISO or as that text.
inline QString dataMostrada(const db::Recordset &rs, const QString &coluna)
{
    if (rs.isNull(coluna))
        return {};
    const QString v = rs.text(coluna).trimmed();
    const QDate iso = QDate::fromString(v, Qt::ISODate);
    if (iso.isValid())
        return iso.toString(QStringLiteral("dd/MM/yyyy"));
    return v;
}

inline Rivo_Text *rivo(QWidget *pai, const char *nome, const QString &legenda, int max = 0,
                const QString &dica = {})
{
    auto *r = new Rivo_Text(pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setALABEL(legenda);
    if (max > 0)
        r->setMaxLength(max);
    if (!dica.isEmpty())
        r->setToolTipText(dica);
    return r;
}

inline ui::MaskedEdit *mascarado(QWidget *pai, const char *nome, const QString &mascara,
                          const QString &dica = {})
{
    auto *m = ui::caixaMascarada(pai, nome, mascara, dica);
    m->setText(QString());
    return m;
}

// An age beside its date box ("123" then "anos"): room kept for the longest one whether
// shown or not, so nothing moves when it appears.
inline void reservarIdade(QLabel *idade, QLabel *anos)
{
    idade->setFixedWidth(QFontMetrics(idade->font()).horizontalAdvance(QStringLiteral("888")) + 4);
    QSizePolicy p = anos->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    anos->setSizePolicy(p);
}

// Widgets stacked one over the other without margins (a caption over its field).
inline QWidget *empilhado(QWidget *pai, std::initializer_list<QWidget *> itens)
{
    auto *box = new QWidget(pai);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : itens)
        l->addWidget(w);
    return box;
}

// A captioned frame named `nome` into `frame`; returns the grid of its fields.
inline QGridLayout *moldura(QGroupBox *&frame, QWidget *pai, const char *nome, const QString &titulo)
{
    frame = new QGroupBox(titulo, pai);
    frame->setObjectName(QString::fromLatin1(nome));
    auto *g = new QGridLayout(frame);
    g->setContentsMargins(4, 2, 4, 4);
    return g;
}

inline QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A bold caption in `cor` on dark grey that shows what was found (a name, a place).
inline QLabel *mostrador(QWidget *pai, const char *nome, const QColor &cor)
{
    QLabel *l = rotulo(pai, nome, QString());
    negrito(l, true);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::corVB(0x404040));
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

inline QComboBox *lista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(false);
    c->setMinimumWidth(110);
    return c;
}

inline ui::QuindleButton *botao(QWidget *pai, const char *nome, const QString &legenda,
                         const QString &dica = {}, bool soClique = true)
{
    auto *b = new ui::QuindleButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    if (soClique)
        b->setFocusPolicy(Qt::ClickFocus);  // Enter and Tab walk the fields, not these
    return b;
}

inline ui::QuindleButton *incluiNovo(QWidget *pai, const char *nome)
{
    auto *b = botao(pai, nome, QStringLiteral("+"), QStringLiteral("Inclui novo"));
    b->setFixedWidth(24);
    return b;
}

inline QRadioButton *opcao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *o = new QRadioButton(legenda, pai);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}


}  // namespace jov::registry::detalhe
