#include "FotoPessoa.h"

#include "Frm_Foto_Ampliada.h"
#include "QuadroFoto.h"
#include "shell/Sessao.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QImageReader>
#include <QWidget>

namespace jov::registry::foto {
namespace {

EscolhaArquivo &escolha()
{
    static EscolhaArquivo e;
    return e;
}

QString texto(QWidget *janela, const char *nome)
{
    QWidget *w = janela ? janela->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
    return w ? w->property("text").toString() : QString();
}

// The person's code of the window; 0 when none is shown.
qint64 codigo(QWidget *janela)
{
    bool ok = false;
    const qint64 c = texto(janela, "Txtcod").trimmed().toLongLong(&ok);
    // The text " 42 " gives 42; "12a", "-3" and empty text give 0, which callers take as no
    // person.
    return ok && c > 0 ? c : 0;
}

QCheckBox *marca(QWidget *janela)
{
    return janela ? janela->findChild<QCheckBox *>(QStringLiteral("CK_Foto")) : nullptr;
}

}  // namespace

QuadroFoto *quadro(QWidget *janela)
{
    return janela ? janela->findChild<QuadroFoto *>(QStringLiteral("Picture1")) : nullptr;
}

void Carrega_Foto(QWidget *janela)
{
    QuadroFoto *q = quadro(janela);
    const qint64 c = codigo(janela);
    if (!q || !c)
        return;
    try {
        // CK_Foto is left alone, since a photo that came from the store needs no saving.
        const QImage img = ler(c);
        if (!img.isNull())
            q->definirImagem(img);
    } catch (const db::DbError &) {
        // A missing or unreadable photo database leaves the shown picture.
    }
}

std::unique_ptr<AlteracaoFoto> prepararGravacao(QWidget *janela, qint64 codigoPessoa)
{
    QCheckBox *ck = marca(janela);
    QuadroFoto *q = quadro(janela);
    // The tick alone is not enough: Excluir does not clear it, and the placeholder it shows must
    // not be stored as a portrait.
    if (!ck || !ck->isChecked() || !q || q->mostraPlaceholder() || !q->temImagem())
        return nullptr;
    auto f = std::make_unique<AlteracaoFoto>();
    f->gravar(codigoPessoa, texto(janela, "Txt_Nome").trimmed(), q->imagem());
    // The row is written but not committed; the caller must call commit() on the result for the
    // photo to last.
    return f;
}

void receberFoto(QWidget *janela, const QImage &imagem)
{
    QuadroFoto *q = quadro(janela);
    if (!q || imagem.isNull())
        return;
    q->definirImagem(imagem);
    if (QCheckBox *ck = marca(janela))
        ck->setChecked(true);
}

void definirEscolhaArquivo(EscolhaArquivo e) { escolha() = std::move(e); }

void Procurar(QWidget *janela)
{
    QString arquivo;
    if (escolha())
        arquivo = escolha()(janela);
    else
        arquivo = QFileDialog::getOpenFileName(
            janela, QStringLiteral("Abrir"), QString(),
            QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png *.gif);;Todos os arquivos (*.*)"));
    if (arquivo.isEmpty())
        return;
    QImageReader leitor(arquivo);
    // Applies the orientation stored in the file, which QImageReader ignores by default, so a
    // turned phone photo appears upright.
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull())
        return;  // not a picture: nothing changes
    receberFoto(janela, img);
}

void Excluir(QWidget *janela)
{
    QuadroFoto *q = quadro(janela);
    if (!q)
        return;
    if (!Verifica_Permissao(QStringLiteral("AUT_Cad_Exc")))
        return;
    if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta,
                   QStringLiteral("Exclusão"), ui::Botoes::SimNao)
        != ui::Resposta::Sim)
        return;
    // Without a valid code there is no stored row to address, and just the shown picture is
    // replaced.
    if (const qint64 c = codigo(janela)) {
        try {
            excluir(c);
        } catch (const db::DbError &) {
            ui::msgBox(QStringLiteral("Não foi possível excluir a foto."), ui::Icone::Critico);
            // Leaving here keeps the picture on view, because its removal from the store failed.
            return;
        }
    }
    q->mostrarPlaceholder();
}

void Ampliar(QWidget *janela)
{
    QuadroFoto *q = quadro(janela);
    if (!q)
        return;
    auto *w = ui::Janelas::paraExibir<Frm_Foto_Ampliada>();
    if (!w)
        return;
    w->Image1->definirImagem(q->imagem());
    ui::Janelas::exibir(w);
}

}  // namespace jov::registry::foto
