#pragma once
// Voting places: zone, section and place name, with the number and share of registered
// people who vote at each place. Also the person window's chooser of voting places (pick
// mode, Modo_Pesquisa = 33).
#include "Frm_Tabela.h"
#include "ui/Compartilhado.h"

#include <functional>

namespace jov::reference {

// The shared search mode of the search dialogs (33: the person window picks a voting place).
using ui::Modo_Pesquisa;
inline constexpr int kModoEscolhaLocal = 33;

class Frm_Local_Votacao : public Frm_Tabela {
    Q_OBJECT
public:
    explicit Frm_Local_Votacao(QWidget *parent = nullptr);
    ~Frm_Local_Votacao() override;

    // Receives the key of the place picked in pick mode: the person window writes it into
    // its Txt_Local_Votacao_ID and runs that box's leave-field handler.
    using Entrega = std::function<void(const QString &chave)>;
    static void definirEntrega(Entrega e);

    void Monta_Grid() override;
    void salvar() override;
    void cancelar() override;
    void Txt_Secao_LostFocus();   // zone-and-section look-up

    // A place's share of all registered people as the list shows it.
    static QString percentual(qint64 contar, qint64 total);
    // Zone or section as the list shows it ("0007"; nothing when missing).
    static QString quatroDigitos(const QVariant &v);

    Rivo_Text *Txt_Zona = nullptr;
    Rivo_Text *Txt_Secao = nullptr;
    Rivo_Text *Txt_Local = nullptr;

protected:
    void linhaEscolhida(int linha) override;
    QWidget *campoFoco() const override;
    void done(int r) override;
    void changeEvent(QEvent *e) override;

private:
    void definirParametrosLocal(db::Query &q);
    void encerrarEscolha();
};

}  // namespace jov::reference
