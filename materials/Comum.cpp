#include "Comum.h"

#include "Rivo_Text.h"
#include "checks/Dinheiro.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace jov::materials {

ui::QuindleButton *botaoImagem(QWidget *pai, const char *nome, const QString &dica, QStyle::StandardPixmap figura)
{
    auto *b = new ui::QuindleButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(40, 36);
    return b;
}

ui::QuindleButton *botaoNovo(QWidget *pai, const char *nome)
{
    auto *b = new ui::QuindleButton(QStringLiteral("+"), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QStringLiteral("Inclui novo"));
    b->setFixedWidth(24);
    return b;
}

Rivo_Text *caixa(QWidget *pai, const char *nome, const QString &titulo, int maximo)
{
    auto *b = new Rivo_Text(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setALABEL(titulo);
    b->setMaxLength(maximo);
    b->setMinimumHeight(b->sizeHint().height());
    // The caption shows whole, also in bold while the box has the focus.
    QFont negrito = b->font();
    negrito.setBold(true);
    b->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(titulo) + 10);
    return b;
}

QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLabel *figuraEstoque(QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QStringLiteral("LBL_ESTOQUE"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(16);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::corVB(0xFF));
    l->setPalette(p);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-0000000000")));
    return l;
}

void protegido(const std::function<void()> &passo)
{
    try {
        passo();
    } catch (const db::DbError &e) {
        if (e.ocupada())
            ui::msgBox(db::textoOcupada(), ui::Icone::Aviso);
        else
            ui::msgBox(QStringLiteral("Não foi possível concluir a operação no banco de dados.\r") + e.message(),
                       ui::Icone::Critico);
    } catch (const std::exception &e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

QString moeda(qint64 centavos) { return QStringLiteral("R$ ") + dinheiro::formatarValor(centavos); }

std::optional<qint64> lerMoeda(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    return dinheiro::lerValor(t);
}

QString dataMostrada(const QString &iso)
{
    if (iso.size() != 10 || iso.at(4) != u'-' || iso.at(7) != u'-')
        return QString();
    return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
}

QString doisDigitos(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace jov::materials
