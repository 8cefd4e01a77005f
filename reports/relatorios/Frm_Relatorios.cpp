/*
 * Builds the dialog in which an operator ticks filters, picks a layout and sort order, and opens
 * either a report or the envelope and card list. A filter is a check box made by novo() and tied
 * in filtros_ to its list, options or text boxes, and marcar() enables those controls and reads
 * the list from the database on the first tick. Focus leaving a watched control passes through
 * eventFilter() to saiu(), which unticks a filter that was left empty. On printing, filtros()
 * gathers the ticked values, montar() turns them into a selection, and Print_1() runs it and shows
 * the rows. The check box names are the keys that join these steps, so a name must be the same
 * where the box is created and where it is read.
 */
#include "Frm_Relatorios.h"

#include "Frm_Aniversariantes.h"
#include "checks/Dinheiro.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "motor/Relatorios.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace jov::reports::relatorios {

namespace {

// Sets two palette roles because labels and check boxes draw their text with WindowText and push
// buttons with ButtonText. The number goes through corVB(), so colours in this file must be given
// in the form that function takes, not as a QRgb.
void cor(QWidget *w, qint64 vb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::corVB(vb));
    p.setColor(QPalette::ButtonText, ui::corVB(vb));
    w->setPalette(p);
}

// Starts from the widget's current font, so a size set earlier, such as the 12 points of the
// layout buttons, survives the change of weight.
void negrito(QWidget *w, bool sim)
{
    QFont f = w->font();
    f.setBold(sim);
    w->setFont(f);
}

// Pads with zeros on the left to four digits: 7 gives "0007", while 12345 is already longer and
// stays whole. A null value converts to 0 and gives "0000".
QString zona4(const QVariant &v) { return QStringLiteral("%1").arg(v.toLongLong(), 4, 10, QLatin1Char('0')); }

}  // namespace

// The widgets are built tab by tab, then the format page, then the buttons and signals. No filter
// list is read here: the encher functions are only stored, and run when a box is ticked.
Frm_Relatorios::Frm_Relatorios(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Relatorios"), QStringLiteral("Relatórios gerais"));
    setFixedSize(ui::twips(10485), ui::twips(7620));

    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Relatórios dinâmicos"), this);
    negrito(titulo, true);
    lay->addWidget(titulo);
    lay->addWidget(new QLabel(QStringLiteral("Marque um ou mais filtros (parâmetros) para gerar um relatório específico "), this));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    lay->addWidget(SSTab1, 1);
    // Created without a parent because addTab() takes ownership; the same holds for the four
    // filter pages and the format page.
    SSTab2 = new QTabWidget;
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab1->addTab(SSTab2, QStringLiteral("Parâmetros / Filtros"));
    auto *formato = new QWidget;
    SSTab1->addTab(formato, QStringLiteral("Formatação do Relatório"));

    QWidget *abas[4];
    const char *nomesAbas[] = {"Pessoais", "Relacionais", "Sociais ", "Dependentes e bens"};
    for (int i = 0; i < 4; ++i) {
        abas[i] = new QWidget;
        auto *g = new QGridLayout(abas[i]);
        // Column 0 holds the check box, columns 1 to 3 its control, and the empty column 4 takes
        // the spare width so the controls stay to the left.
        g->setColumnStretch(4, 1);
        g->setVerticalSpacing(2);
        SSTab2->addTab(abas[i], QString::fromUtf8(nomesAbas[i]));
    }
    // The cast relies on the loop above having given each page a QGridLayout.
    auto grade = [&](int aba) { return static_cast<QGridLayout *>(abas[aba]->layout()); };
    auto db = [] { return std::ref(Db_Principal()); };
    (void)db;

    // ---- Pessoais ----
    int l = 0;
    {
        // Variable l is the next free grid row of the page being built. novo() places the box on
        // row l without advancing it; the l++ comes with the last control placed on that row, so
        // the control and its box line up. It goes back to 0 at the start of each page.
        Filtro &f = novo(abas[0], l, "Check5", QStringLiteral("Logradouro"));
        f.lista = novaLista(abas[0], "Cbo_Logra");
        grade(0)->addWidget(f.lista, l++, 1, 1, 3);
        // Stored and run long after the constructor has returned, so it captures this and no local
        // by reference. The same applies to the other encher functions below.
        f.encher = [this](QComboBox *c) {
            lerLista(c, QStringLiteral("Cbo_Logra"),
                     QStringLiteral("SELECT Endereco FROM eleitor WHERE Endereco IS NOT NULL AND Endereco <> '' GROUP BY Endereco ORDER BY Endereco"), false);
        };
    }
    {
        Filtro &f = novo(abas[0], l, "Check9", QStringLiteral("Estado / Cidade e Bairro"));
        CboUF = novaLista(abas[0], "CboUF");
        Cbo_Cidade = novaLista(abas[0], "Cbo_Cidade");
        Cbo_bairro = novaLista(abas[0], "Cbo_bairro");
        grade(0)->addWidget(CboUF, l, 1);
        grade(0)->addWidget(Cbo_Cidade, l, 2);
        grade(0)->addWidget(Cbo_bairro, l++, 3);
        // Only the state list is filled by ticking the box. The city list is filled by
        // escolherUF() and the district list by escolherCidade(), each from the choice made before
        // it. All three are in controles, so they are enabled and disabled together.
        f.lista = CboUF;
        f.controles = {CboUF, Cbo_Cidade, Cbo_bairro};
        f.encher = [this](QComboBox *c) {
            lerLista(c, QStringLiteral("CboUF"), QStringLiteral("SELECT UF FROM eleitor WHERE UF IS NOT NULL GROUP BY UF ORDER BY UF"), false);
        };
        // The activated signal comes from a choice by the user, not from setCurrentIndex() or from
        // refilling the list, so the clearing done in saiu() starts no new queries.
        connect(CboUF, &QComboBox::activated, this, &Frm_Relatorios::escolherUF);
        connect(Cbo_Cidade, &QComboBox::activated, this, &Frm_Relatorios::escolherCidade);
    }
    // An age range: "De" and "Até" boxes of at most 4 characters, then "anos"; the first box
    // is the one watched.
    auto faixaEtaria = [&](int aba, const char *caixa, const char *de, const char *ate, QLineEdit *&txtDe,
                           QLineEdit *&txtAte) {
        Filtro &f = novo(abas[aba], l, caixa, QStringLiteral("Faixa etária"));
        auto *h = new QHBoxLayout;
        txtDe = new QLineEdit(abas[aba]);
        txtDe->setObjectName(QLatin1String(de));
        txtAte = new QLineEdit(abas[aba]);
        txtAte->setObjectName(QLatin1String(ate));
        for (QLineEdit *e : {txtDe, txtAte}) {
            e->setMaxLength(4);
            e->setFixedWidth(ui::twips(600));
        }
        h->addWidget(new QLabel(QStringLiteral("De"), abas[aba]));
        h->addWidget(txtDe);
        h->addWidget(new QLabel(QStringLiteral("Até"), abas[aba]));
        h->addWidget(txtAte);
        h->addWidget(new QLabel(QStringLiteral("anos"), abas[aba]));
        h->addStretch();
        grade(aba)->addLayout(h, l++, 1, 1, 3);
        f.controles = {txtDe, txtAte};
        f.primeiro = txtDe;
    };
    // For lists with a key: the SQL must return the key in column 0 and the text in column 1. Most
    // callers add an EXISTS test so that only entries in use by some row of eleitor are offered.
    // It captures only this, so copies of it can live on in encher.
    auto usados = [this](QComboBox *c, const char *nome, const char *sql) {
        lerLista(c, QLatin1String(nome), QString::fromUtf8(sql), true);
    };
    {
        Filtro &f = novo(abas[0], l, "Check3", QStringLiteral("Profissão / Segmento"));
        f.lista = novaLista(abas[0], "Cbo_Profissao");
        grade(0)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [usados](QComboBox *c) {
            usados(c, "Cbo_Profissao", "SELECT p.Cod_profissao, p.desc_profissao FROM profissao p WHERE EXISTS "
                   "(SELECT 1 FROM eleitor e WHERE e.Cod_profissao = p.Cod_profissao) ORDER BY p.desc_profissao");
        };
    }
    {
        Filtro &f = novo(abas[0], l, "Check18", QStringLiteral("Estado civil"));
        f.lista = novaLista(abas[0], "Cbo_Estado");
        grade(0)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [usados](QComboBox *c) {
            usados(c, "Cbo_Estado", "SELECT c.ID, c.Desc_Civil FROM estado_civil c WHERE EXISTS "
                   "(SELECT 1 FROM eleitor e WHERE e.Estado_Civil = c.ID) ORDER BY c.Desc_Civil");
        };
    }
    {
        Filtro &f = novo(abas[0], l, "Check1", QStringLiteral("Sexo"));
        auto *q = new QGroupBox(abas[0]);
        q->setObjectName(QStringLiteral("Frame_Sexo"));
        auto *h = new QHBoxLayout(q);
        // The order counts: opcaoSe() returns the position, and filtros() stores it unchanged as
        // sexo, so Masculino is 0 and Feminino is 1.
        for (auto [nome, texto] : {std::pair{"Option1", "Masculino"}, std::pair{"Option2", "Feminino"}}) {
            auto *o = new QRadioButton(QString::fromUtf8(texto), q);
            o->setObjectName(QLatin1String(nome));
            h->addWidget(o);
            f.opcoes << o;
        }
        grade(0)->addWidget(q, l++, 1, 1, 3);
        f.controles = {q};
    }
    faixaEtaria(0, "Check2", "Txt_de", "Txt_Ate", Txt_de, Txt_Ate);
    {
        Filtro &f = novo(abas[0], l, "Check10", QStringLiteral("Dia e mês de nascimento"));
        auto *h = new QHBoxLayout;
        CboMes = new ui::Tessid(abas[0]);
        CboMes->setObjectName(QStringLiteral("CboMes"));
        CboMes1 = new ui::Tessid(abas[0]);
        CboMes1->setObjectName(QStringLiteral("CboMes1"));
        h->addWidget(CboMes);
        h->addWidget(new QLabel(QStringLiteral("a"), abas[0]));
        h->addWidget(CboMes1);
        h->addStretch();
        grade(0)->addLayout(h, l++, 1, 1, 3);
        // Only the first date is set as primeiro, so leaving the second one empty does not untick
        // the filter. filtros() then passes on neither date, since it wants both filled.
        f.controles = {CboMes, CboMes1};
        f.primeiro = CboMes;
    }
    {
        Filtro &f = novo(abas[0], l, "Check33", QStringLiteral("Região / Setor / Área"));
        f.lista = novaLista(abas[0], "Cbo_Regiao");
        grade(0)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [usados](QComboBox *c) {
            usados(c, "Cbo_Regiao", "SELECT r.Cod_REGIAO, r.SIGLA FROM tab_Regiao r WHERE EXISTS "
                   "(SELECT 1 FROM eleitor e WHERE e.Regiao = r.Cod_REGIAO) ORDER BY r.SIGLA");
        };
    }
    {
        // This box has no list, options or text boxes, so ticking it changes only its colour.
        // filtros() takes nothing from it, so it adds no condition to the selection. It is bold
        // from the start, and marcar() leaves its weight alone.
        Filtro &f = novo(abas[0], l++, "Check11", QStringLiteral("Todos os registros"));
        negrito(f.caixa, true);
    }

    // ---- Relacionais ----
    l = 0;
    {
        Filtro &f = novo(abas[1], l, "Check6", QStringLiteral("Vinculados a esta pessoa"));
        f.lista = novaLista(abas[1], "Cbo_Vinculado");
        grade(1)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [usados](QComboBox *c) {
            usados(c, "Cbo_Vinculado", "SELECT v.Cod_eleitor, v.Nome FROM eleitor v WHERE EXISTS "
                   "(SELECT 1 FROM eleitor e WHERE e.Cabo_eleitoral = v.Cod_eleitor) ORDER BY v.Nome");
        };
    }
    {
        Filtro &f = novo(abas[1], l, "Check4", QStringLiteral("Nível de relacionamento"));
        f.lista = novaLista(abas[1], "Cbo_Nivel");
        grade(1)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [usados](QComboBox *c) {
            usados(c, "Cbo_Nivel", "SELECT g.grau_id, g.grau_desc FROM grau_parentesco g WHERE EXISTS "
                   "(SELECT 1 FROM eleitor e WHERE e.Grau = g.grau_id) ORDER BY g.grau_desc");
        };
    }
    {
        Filtro &f = novo(abas[1], l, "Check15", QStringLiteral("Zona eleitoral"));
        // Kept in a member as well, because the section and polling place lists read the chosen
        // zone from it.
        Cbo_Zona = f.lista = novaLista(abas[1], "Cbo_Zona");
        grade(1)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [this](QComboBox *c) {
            c->clear();
            ++leituras[QStringLiteral("Cbo_Zona")];
            db::Recordset rs = Db_Principal().query(QStringLiteral("sp_combo_zona")).open();
            if (rs.RecordCount() > 0)
                c->addItem(QString());
            // The text is padded but the item data keeps the raw value: zone 12 is shown as "0012"
            // while pZona and the filter receive 12.
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                c->addItem(zona4(rs.value(QStringLiteral("zona"))), rs.value(QStringLiteral("zona")));
        };
    }
    // Fills the section list or the polling place list, narrowed to the chosen zone if there is
    // one. The zone is looked at when the list is filled, not when it is opened, which is why
    // saiu() clears the cheio mark of both filters after a zone has been chosen.
    auto secaoOuLocal = [this](QComboBox *c, bool secao) {
        const QString nome = secao ? QStringLiteral("Cbo_Secao") : QStringLiteral("Cbo_Local");
        // Index 0 is the blank first row and -1 is no choice, so only an index above 0 stands for
        // a real zone. The box must be ticked too.
        const bool porZona = caixa(QStringLiteral("Check15"))->isChecked() && Cbo_Zona->currentIndex() > 0;
        const QString usado = QStringLiteral(" EXISTS (SELECT 1 FROM eleitor e WHERE e.Local_ID = lv.ID_LOCAL_VOTACAO)");
        std::vector<std::pair<QString, QVariant>> p;
        if (porZona)
            p.emplace_back(QStringLiteral("pZona"), Cbo_Zona->currentData());
        const QString zona = porZona ? QStringLiteral(" AND lv.Zona = :pZona") : QString();
        // Polling places are grouped by name and carry no key, so filtros() reads them as text.
        // Sections carry ID_LOCAL_VOTACAO and are read as an item.
        if (!secao) {
            lerLista(c, nome, QStringLiteral("SELECT lv.LOCAL_VOTACAO FROM TAB_LOCAL_VOTACAO lv WHERE lv.LOCAL_VOTACAO IS NOT NULL AND")
                         + usado + zona + QStringLiteral(" GROUP BY lv.LOCAL_VOTACAO ORDER BY lv.LOCAL_VOTACAO"),
                     false, {}, p);
            return;
        }
        c->clear();
        ++leituras[nome];
        // The zone form needs its parameter set between preparing and opening the query, hence the
        // lambda called on the spot. Without a zone the stored query SP_LISTA_LOCAL supplies the
        // rows. Both must offer secao, LOCAL_VOTACAO and ID_LOCAL_VOTACAO, which the loop below
        // reads by name.
        db::Recordset rs = porZona
            ? [&] {
                  db::Query q = Db_Principal().sql(QStringLiteral("SELECT lv.Secao AS secao, lv.LOCAL_VOTACAO, lv.ID_LOCAL_VOTACAO FROM TAB_LOCAL_VOTACAO lv WHERE")
                                                   + usado + zona + QStringLiteral(" ORDER BY lv.LOCAL_VOTACAO, lv.Secao"));
                  q.set(QStringLiteral("pZona"), Cbo_Zona->currentData());
                  return q.open();
              }()
            : Db_Principal().query(QStringLiteral("SP_LISTA_LOCAL")).open();
        if (rs.RecordCount() > 0)
            c->addItem(QString());
        // Section 45 in a place called Escola is listed as "0045 - Escola", with the place's ID as
        // item data.
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            c->addItem(zona4(rs.value(QStringLiteral("secao"))) + QStringLiteral(" - ") + rs.text(QStringLiteral("LOCAL_VOTACAO")),
                       rs.value(QStringLiteral("ID_LOCAL_VOTACAO")));
    };
    {
        Filtro &f = novo(abas[1], l, "Check34", QStringLiteral("Seção eleitoral"));
        f.lista = novaLista(abas[1], "Cbo_Secao");
        grade(1)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [secaoOuLocal](QComboBox *c) { secaoOuLocal(c, true); };
    }
    {
        Filtro &f = novo(abas[1], l, "Check7", QStringLiteral("Local de votação"));
        f.lista = novaLista(abas[1], "Cbo_Local");
        grade(1)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [secaoOuLocal](QComboBox *c) { secaoOuLocal(c, false); };
    }
    {
        Filtro &f = novo(abas[1], l, "Check19", QStringLiteral("Qualificações"));
        FrameQuali = new QGroupBox(abas[1]);
        FrameQuali->setObjectName(QStringLiteral("Frame_Quali"));
        auto *h = new QHBoxLayout(FrameQuali);
        CK1 = new QCheckBox(QStringLiteral("Família / Amigo(a)"), FrameQuali);
        CK1->setObjectName(QStringLiteral("CK1"));
        CK2 = new QCheckBox(QStringLiteral("Liderança Política / Assessor"), FrameQuali);
        CK2->setObjectName(QStringLiteral("CK2"));
        Cbo_Quali = novaLista(FrameQuali, "Cbo_Quali");
        h->addWidget(CK1);
        h->addWidget(CK2);
        h->addWidget(Cbo_Quali, 1);
        grade(1)->addWidget(FrameQuali, l++, 1, 1, 3);
        f.lista = Cbo_Quali;
        f.controles = {FrameQuali, CK1, CK2, Cbo_Quali};
        // Makes encher() read this list again on each tick, where the other lists are kept after
        // the first successful read.
        f.sempre = true;
        f.encher = [usados](QComboBox *c) { usados(c, "Cbo_Quali", "SELECT id, Descr FROM TAB_QUALIFICACAO ORDER BY Descr"); };
        // The two boxes carry this colour while the filter is off. marcar() drops it on ticking
        // and puts it back on unticking.
        for (QCheckBox *c : {CK1, CK2})
            cor(c, 0xC0C0C0);
    }
    {
        Filtro &f = novo(abas[1], l, "Check8", QStringLiteral("Empresa"));
        f.lista = novaLista(abas[1], "Cbo_Empresa");
        grade(1)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [usados](QComboBox *c) {
            usados(c, "Cbo_Empresa", "SELECT m.Cod_Empresa, m.desc_Empresa FROM Empresa m WHERE EXISTS "
                   "(SELECT 1 FROM eleitor e WHERE e.Empresa = m.Cod_Empresa) ORDER BY m.desc_Empresa");
        };
    }
    // One radio button of an option filter. A negative cor leaves the button in its default
    // colour.
    struct Opc {
        const char *nome;
        const char *texto;
        qint64 cor;
    };
    // Makes a filter whose control is a frame of radio buttons. The order in the list is part of
    // the meaning, since opcaoSe() reports a position: filtros() adds 1 to it for Check12 and
    // Check13 and looks it up in a table for Check14. Reordering the buttons without changing
    // filtros() would select other records.
    auto opcoes = [&](int aba, const char *caixaNome, const QString &legenda, std::initializer_list<Opc> lista) {
        Filtro &f = novo(abas[aba], l, caixaNome, legenda);
        auto *q = new QGroupBox(abas[aba]);
        q->setObjectName(QStringLiteral("Frame_") + QLatin1String(caixaNome));
        auto *h = new QHBoxLayout(q);
        for (const Opc &o : lista) {
            auto *b = new QRadioButton(QString::fromUtf8(o.texto), q);
            b->setObjectName(QLatin1String(o.nome));
            if (o.cor >= 0)
                cor(b, o.cor);
            h->addWidget(b);
            f.opcoes << b;
        }
        grade(aba)->addWidget(q, l++, 1, 1, 3);
        f.controles = {q};
    };
    opcoes(1, "Check12", QStringLiteral("Placa/Outdoor"),
           {{"Opt1", "Autorizado", 0xC000}, {"Opt2", "Não autorizado", 0xFF}, {"Opt3", "Instalado", 0xC00000}, {"Opt4", "Não contactado", -1}});
    opcoes(1, "Check13", QStringLiteral("Adesivo"),
           {{"Opt5", "Autorizado", 0xC000}, {"Opt6", "Não autorizado", 0xFF}, {"Opt7", "Instalado", 0xC00000}, {"Opt8", "Não contactado", -1}});
    opcoes(1, "Check14", QStringLiteral("Status do VOTO"),
           {{"Opt_certo", "Certo", 0xC000}, {"Opt_nao", "Não", 0xFF}, {"Opt_incerto", "Incerto", 0x80FF}, {"Opt_emaberto", "Em aberto", 0x808080}});

    // ---- Sociais ----
    l = 0;
    {
        Filtro &f = novo(abas[2], l, "Check24", QStringLiteral("Renda"));
        Cbo_Renda = novaLista(abas[2], "Cbo_Renda");
        Cbo_Renda1 = novaLista(abas[2], "Cbo_Renda1");
        grade(2)->addWidget(Cbo_Renda, l, 1);
        grade(2)->addWidget(new QLabel(QStringLiteral("à"), abas[2]), l, 2);
        grade(2)->addWidget(Cbo_Renda1, l++, 3);
        f.lista = Cbo_Renda;
        f.controles = {Cbo_Renda, Cbo_Renda1};
        // One read fills both income lists, so the two always offer the same amounts. Only the
        // lower list gets the blank first row. The amounts go into a std::map keyed by value,
        // which sorts them as numbers: 900 comes before 1500, where sorting the text would put it
        // after.
        f.encher = [this](QComboBox *c) {
            c->clear();
            Cbo_Renda1->clear();
            ++leituras[QStringLiteral("Cbo_Renda")];
            db::Recordset rs = Db_Principal().openSql(
                QStringLiteral("SELECT Renda FROM TAB_DADOS_SOCIAIS WHERE Renda IS NOT NULL GROUP BY Renda"));
            // Amounts in order of value, each shown once as "###,###,##0.00"; a text that is
            // no amount is listed as typed and matches nobody.
            std::map<qint64, QString> valores;
            QStringList outros;
            for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
                const QString t = rs.text(QStringLiteral("Renda"));
                if (const auto v = dinheiro::lerValor(t))
                    valores.emplace(*v, dinheiro::formatarValor(*v));
                else if (!t.trimmed().isEmpty() && !outros.contains(t))
                    outros << t;
            }
            if (rs.RecordCount() > 0)
                c->addItem(QString());
            for (QComboBox *lista : {c, Cbo_Renda1}) {
                // Amounts carry their numeric value as item data; the texts that could not be read
                // as amounts carry none.
                for (const auto &[v, t] : valores)
                    lista->addItem(t, v);
                for (const QString &t : outros)
                    lista->addItem(t);
            }
            // Adding items to an empty combo box selects the first one by itself. Without this
            // line the upper limit would start at the lowest amount, as there is no blank row in
            // this list.
            Cbo_Renda1->setCurrentIndex(-1);
        };
    }
    // One row of the table below: the names of the box and the list, the legend, and the column
    // whose distinct values fill the list.
    struct Social {
        const char *caixa;
        const char *legenda;
        const char *lista;
        const char *coluna;
    };
    // The coluna text is placed straight into the SQL, since a column name cannot be bound as a
    // parameter. It must therefore stay a fixed name written here, with its own quotes where the
    // SQL needs them, as for Time.
    const Social sociais[] = {
        {"Check25", "Qtd de pessoas residentes", "Cbo_Qtd", "Qtd_pessoas"},
        {"Check20", "Grau de instrução", "Cbo_Instrucao", "instrucao"},
        {"Check21", "Religião / Doutrina", "Cbo_Religiao", "religiao"},
        {"Check22", "Filiação Partidária", "Cbo_Hobby", "Hobby"},
        {"Check23", "Doença / dependência", "Cbo_doenca", "doenca"},
        {"Check16", "Uso de medicações", "Cbo_Remedio", "Remedio"},
        {"Check17", "Esporte", "Cbo_Esporte", "esporte"},
        {"Check26", "Torcedor do time", "Cbo_Time", "\"Time\""},
        {"Check27", "Signo astral", "Cbo_Signo", "signo"},
    };
    // Makes a filter over the distinct values of one column. The row counter comes in by reference
    // and is advanced here, so the caller's l is right for the next filter.
    auto distintos = [this](int aba, int &linha, const char *cx, const QString &legenda, const char *lista,
                            const QString &sql) {
        Filtro &f = novo(static_cast<QWidget *>(nullptr) ? nullptr : SSTab2->widget(aba), linha, cx, legenda);
        f.lista = novaLista(SSTab2->widget(aba), lista);
        static_cast<QGridLayout *>(SSTab2->widget(aba)->layout())->addWidget(f.lista, linha++, 1, 1, 3);
        const QString nome = QLatin1String(lista);
        f.encher = [this, nome, sql](QComboBox *c) { lerLista(c, nome, sql, false); };
    };
    for (const Social &s : sociais) {
        const QString col = QString::fromLatin1(s.coluna);
        // The arg() call replaces every %1 at once: for signo the query becomes SELECT signo ...
        // WHERE signo IS NOT NULL AND signo <> '' GROUP BY signo ORDER BY signo.
        distintos(2, l, s.caixa, QString::fromUtf8(s.legenda), s.lista,
                  QStringLiteral("SELECT %1 FROM TAB_DADOS_SOCIAIS WHERE %1 IS NOT NULL AND %1 <> '' GROUP BY %1 ORDER BY %1").arg(col));
    }

    // ---- Dependentes e bens ----
    l = 0;
    faixaEtaria(3, "Check32", "Txt_DEP_de", "Txt_DEP_ate", Txt_DEP_de, Txt_DEP_ate);
    {
        Filtro &f = novo(abas[3], l, "Check31", QStringLiteral("Qtd de dependentes"));
        f.lista = novaLista(abas[3], "Cbo_QTD_DEP");
        grade(3)->addWidget(f.lista, l++, 1, 1, 3);
        f.encher = [this](QComboBox *c) {
            lerLista(c, QStringLiteral("Cbo_QTD_DEP"),
                     QStringLiteral("SELECT COUNT(Nome) FROM Tab_DEP GROUP BY Cod_Eleitor"), false);
        };
    }
    distintos(3, l, "Check30", QStringLiteral("Atividade "), "Cbo_Atividade",
              QStringLiteral("SELECT Atividade FROM Tab_DEP WHERE Atividade IS NOT NULL AND Atividade <> '' GROUP BY Atividade ORDER BY Atividade"));
    distintos(3, l, "Check28", QStringLiteral("Tipo do bem"), "Cbo_Tipo_Bem",
              QStringLiteral("SELECT Tipo FROM TAB_BENS WHERE Tipo IS NOT NULL AND Tipo <> '' GROUP BY Tipo ORDER BY Tipo"));
    distintos(3, l, "Check29", QStringLiteral("Tipo / Modelo / Marca (descrição)"), "Cbo_Modelo_BEM",
              QStringLiteral("SELECT Descricao FROM TAB_BENS WHERE Descricao IS NOT NULL AND Descricao <> '' GROUP BY Descricao ORDER BY Descricao"));
    // The row count equals the index of the first row after the last one used. Giving that empty
    // row the stretch keeps the filters packed at the top of the page.
    for (int i = 0; i < 4; ++i)
        grade(i)->setRowStretch(grade(i)->rowCount(), 1);

    // ---- Formatação ----
    {
        auto *g = new QGridLayout(formato);
        const char *legendas[] = {
            "Cod, nome, apelido, nascimento e telefones", "Cod, nome, apelido, telefones, e endereço",
            "Cod, nome, apelido, endereço e local votação",
            // Too long for one line at 12 points: it wraps after "e-mail,".
            "Cod, nome, telefones, apelido, endereço, local votação, e-mail, \nvinculado, grau parentesco, autorizações e status do voto.",
            "Todos os campos"};
        // Radio buttons that share a parent exclude each other. The layouts and the sort
        // directions both sit on this page, so each set needs its own group; without them choosing
        // a direction would clear the chosen layout.
        auto *grupo = new QButtonGroup(formato);
        for (int i = 0; i < 5; ++i) {
            // The position in OP is what layoutEscolhido() turns into a report name, so legends
            // and names must stay in the same order.
            OP[i] = new QRadioButton(QString::fromUtf8(legendas[i]), formato);
            OP[i]->setObjectName(QStringLiteral("OP%1").arg(i + 1));
            QFont f = OP[i]->font();
            f.setPointSize(12);
            OP[i]->setFont(f);
            grupo->addButton(OP[i]);
            g->addWidget(OP[i], i, 0, 1, 3);
            connect(OP[i], &QRadioButton::toggled, this, [this] { escolherLayout(); });
        }
        OP[0]->setChecked(true);
        g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), formato), 5, 0);
        Cbo_Odem = new QComboBox(formato);
        Cbo_Odem->setObjectName(QStringLiteral("Cbo_Odem"));
        // The chosen text itself is handed to montar() as the sort order, so these words are
        // values as well as labels.
        for (const char *o : {"Código", "Nome", "Apelido", "Bairro", "Cidade", "UF", "Vinculado", "Seção", "Zona", "Data Nascimento"})
            Cbo_Odem->addItem(QString::fromUtf8(o));
        g->addWidget(Cbo_Odem, 5, 1);
        auto *dir = new QButtonGroup(formato);
        OPT_CRES = new QRadioButton(QStringLiteral("Crescente - A/Z"), formato);
        OPT_CRES->setObjectName(QStringLiteral("OPT_CRES"));
        OPT_DECRES = new QRadioButton(QStringLiteral("Decrescente - Z/A"), formato);
        OPT_DECRES->setObjectName(QStringLiteral("OPT_DECRES"));
        dir->addButton(OPT_CRES);
        dir->addButton(OPT_DECRES);
        OPT_CRES->setChecked(true);
        g->addWidget(OPT_CRES, 6, 1);
        g->addWidget(OPT_DECRES, 7, 1);
        g->setRowStretch(8, 1);
        g->setColumnStretch(2, 1);
        escolherLayout();
    }

    auto *barra = new QHBoxLayout;
    cmd_Envelope = ui::botaoLegenda(this, QStringLiteral("cmd_Envelope"), QStringLiteral("Envelopes / Cartões"), QString(), QStyle::SP_FileDialogContentsView);
    Command6 = ui::botaoLegenda(this, QStringLiteral("Command6"), QStringLiteral(" Relatórios"), QString(), QStyle::SP_FileDialogDetailedView);
    BT_Sair = ui::botaoLegenda(this, QStringLiteral("BT_Sair"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    barra->addStretch();
    barra->addWidget(cmd_Envelope);
    barra->addWidget(Command6);
    barra->addWidget(BT_Sair);
    lay->addLayout(barra);
    connect(cmd_Envelope, &ui::QuindleButton::clicked, this, [this] { Print_1(Pedido::Envelopes); });
    connect(Command6, &ui::QuindleButton::clicked, this, [this] { Print_1(Pedido::Relatorio); });
    connect(BT_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);
    // Connected only after the pages have been added. Adding the first page already changes the
    // current index, and abaMudou() would otherwise run while the dialog is half built.
    connect(SSTab2, &QTabWidget::currentChanged, this, &Frm_Relatorios::abaMudou);

    // The first box of each range is watched when the focus leaves it empty.
    for (QWidget *w : std::initializer_list<QWidget *>{Txt_de, Txt_DEP_de, CboMes})
        w->installEventFilter(this);
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));
    ui::larguraParaMaximos(this);

    // Opening.
    Cbo_Odem->setCurrentText(QStringLiteral("Nome"));
    ui::Centraliza_Form(this);
    SSTab1->setCurrentIndex(0);
    for (auto &f : filtros_)
        f->cheio = false;
    SSTab2->setCurrentIndex(0);
}

// Creates the check box in column 0 of the given row, registers it under its name and returns the
// filter for the caller to complete. The filter sits behind a unique_ptr, so the reference stays
// valid while filtros_ grows. The page must already have a QGridLayout.
Frm_Relatorios::Filtro &Frm_Relatorios::novo(QWidget *aba, int linha, const char *nome, const QString &legenda)
{
    auto f = std::make_unique<Filtro>();
    f->caixa = new QCheckBox(legenda, aba);
    f->caixa->setObjectName(QLatin1String(nome));
    static_cast<QGridLayout *>(aba->layout())->addWidget(f->caixa, linha, 0);
    caixas_.insert(QLatin1String(nome), f->caixa);
    QCheckBox *c = f->caixa;
    // The clicked signal is used because setChecked() does not emit it: marcar() can change the
    // box itself, also when called by saiu(), without being called a second time.
    connect(c, &QCheckBox::clicked, this, [this, c](bool m) { marcar(c, m); });
    filtros_.push_back(std::move(f));
    Filtro &r = *filtros_.back();
    // Controls are disabled until the box is ticked; set once the controls are known.
    QMetaObject::invokeMethod(this, [this, c] {
        if (Filtro *x = filtroDe(c)) {
            // A filter that names only a list gets that list as its single control. marcar() has
            // the same step, in case it runs before this one.
            if (x->controles.isEmpty() && x->lista)
                x->controles = {x->lista};
            for (QWidget *w : x->controles)
                w->setEnabled(c->isChecked());
        }
    }, Qt::QueuedConnection);
    return r;
}

// Creates a disabled list, watches its focus and registers it by name, which is how filtros()
// finds it later through lista(). Placing it in the grid is left to the caller.
QComboBox *Frm_Relatorios::novaLista(QWidget *aba, const char *nome)
{
    auto *c = new QComboBox(aba);
    c->setObjectName(QLatin1String(nome));
    c->setEnabled(false);
    c->setMinimumWidth(ui::twips(1500));
    c->installEventFilter(this);
    // Each filter list but the state and the upper income drops open as it gets the focus.
    ui::abrirListaAoEntrar(c, [this, c] { return c != CboUF && c != Cbo_Renda1 && isVisible() && abrirListaNoFoco; });
    listas_.insert(QLatin1String(nome), c);
    return c;
}

QComboBox *Frm_Relatorios::lista(const QString &nome) const { return listas_.value(nome); }

// Gives nullptr for a box that belongs to no filter; callers test for it. The search is linear
// over a few dozen filters at most.
Frm_Relatorios::Filtro *Frm_Relatorios::filtroDe(QCheckBox *c)
{
    for (auto &f : filtros_)
        if (f->caixa == c)
            return f.get();
    return nullptr;
}

// Goes the other way, from a control to its filter. It tests lista as well as controles, because
// controles may still be empty for a filter with only a list. Secondary controls count too:
// Cbo_Renda1 leads to the filter of Check24.
Frm_Relatorios::Filtro *Frm_Relatorios::filtroDoControle(QWidget *w)
{
    for (auto &f : filtros_)
        if (f->lista == w || f->controles.contains(w))
            return f.get();
    return nullptr;
}

// Empties the list and fills it from the query, in the order of the rows. With comChave, column 0
// becomes the item data and column 1 the text; without it, column 0 is the text and there is no
// data. Database errors are not caught here: the callers do that, and the list then stays empty or
// partly filled.
void Frm_Relatorios::lerLista(QComboBox *c, const QString &nome, const QString &sql, bool comChave,
                              const std::function<QString(const QVariant &)> &formato,
                              const std::vector<std::pair<QString, QVariant>> &parametros)
{
    c->clear();
    ++leituras[nome];
    db::Query q = Db_Principal().sql(sql);
    for (const auto &[n, v] : parametros)
        q.set(n, v);
    db::Recordset rs = q.open();
    // The blank row lets the user go back to no choice, and it is selected at first. It is added
    // only if there are rows, so an empty result leaves no items and a current index of -1.
    if (rs.RecordCount() > 0)
        c->addItem(QString());
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
        const QVariant texto = rs.value(comChave ? 1 : 0);
        const QString t = formato ? formato(texto) : texto.toString();
        if (comChave)
            c->addItem(t, rs.value(0));
        else
            c->addItem(t);
    }
}

// Reads the list of a filter unless it has been read already; sempre overrides that. Filters
// without a list or a reader are passed over.
void Frm_Relatorios::encher(Filtro &f)
{
    if (!f.encher || !f.lista || (f.cheio && !f.sempre))
        return;
    try {
        f.encher(f.lista);
        // Set only after the read has succeeded. After a failure the mark keeps its earlier value,
        // so a list that was never read is tried again on the next tick.
        f.cheio = true;
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler a lista:\n") + QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

// Brings a filter into the ticked or unticked state: the box, its look, its controls and, on
// ticking, its starting value. It is called for a click and also from saiu(), which unticks a
// filter left empty.
void Frm_Relatorios::marcar(QCheckBox *caixa, bool marcado)
{
    Filtro *f = filtroDe(caixa);
    if (!f)
        return;
    // After a click the box already has the new state, but a call from saiu() still has to set it.
    // Doing this first matters: disabling a focused control below moves the focus away, and the
    // check in saiu() must then find an ordinary filter already off.
    if (caixa->isChecked() != marcado)
        caixa->setChecked(marcado);
    if (f->controles.isEmpty() && f->lista)
        f->controles = {f->lista};
    if (marcado)
        cor(caixa, 0xFF);
    else
        caixa->setPalette(QPalette());
    if (caixa->objectName() != QLatin1String("Check11"))
        negrito(caixa, marcado);
    // Handled apart because unticking must also clear CK1 and CK2: filtros() reads those two
    // without looking at Check19.
    if (caixa->objectName() == QLatin1String("Check19")) {
        FrameQuali->setEnabled(marcado);
        Cbo_Quali->setEnabled(marcado);
        CK1->setEnabled(marcado);
        CK2->setEnabled(marcado);
        if (marcado) {
            for (QCheckBox *c : {CK1, CK2})
                c->setPalette(QPalette());
            encher(*f);
            ui::Foca_Controle(Cbo_Quali);
        } else {
            CK1->setChecked(false);
            CK2->setChecked(false);
            for (QCheckBox *c : {CK1, CK2})
                cor(c, 0xC0C0C0);
        }
        return;
    }
    for (QWidget *w : f->controles)
        w->setEnabled(marcado);
    // Most lists keep their choice when the box is unticked, since filtros() ignores them while it
    // is off, and the choice is there again on the next tick. The zone list is set back to no
    // choice.
    if (!marcado) {
        if (caixa->objectName() == QLatin1String("Check15"))
            Cbo_Zona->setCurrentIndex(-1);
        if (!f->opcoes.isEmpty()) {
            auto *grupo = f->opcoes.first()->group();
            for (QRadioButton *o : f->opcoes) {
                // Qt does not let the checked button of an exclusive set be unchecked, so
                // exclusivity is lifted for the change and restored right after it. Without this
                // the last choice would stay marked.
                o->setAutoExclusive(false);
                o->setChecked(false);
                o->setAutoExclusive(true);
            }
            (void)grupo;
        }
        return;
    }
    if (!f->opcoes.isEmpty()) {
        // Starts with the first option chosen, so a ticked option filter has an answer for
        // opcaoSe() from the outset.
        f->opcoes.first()->setChecked(true);
        if (caixa->objectName() == QLatin1String("Check14"))
            f->opcoes.first()->setChecked(true);  // "Certo" is the first of the vote options
        return;
    }
    if (f->primeiro) {
        ui::Foca_Controle(f->primeiro);
        return;
    }
    if (f->lista) {
        // The list is filled before it is given the focus, because it may drop open at that moment
        // and would otherwise do so empty.
        encher(*f);
        ui::Foca_Controle(f->lista);
    }
}

// Loads the cities of the chosen state. The blank row, index 0, is ignored and leaves the city
// list as it is. The state is bound as a parameter, so its text needs no quoting.
void Frm_Relatorios::escolherUF(int indice)
{
    if (indice <= 0)
        return;
    Cbo_Cidade->setEnabled(true);
    try {
        lerLista(Cbo_Cidade, QStringLiteral("Cbo_Cidade"),
                 QStringLiteral("SELECT Cidade FROM eleitor WHERE UF = :pUF AND Cidade IS NOT NULL AND Cidade <> '' GROUP BY Cidade ORDER BY Cidade"),
                 false, {}, {{QStringLiteral("pUF"), CboUF->itemText(indice)}});
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler a lista:\n") + QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
    ui::Foca_Controle(Cbo_Cidade);
}

// Same step one level down: the chosen city loads the districts, and the blank row does nothing.
void Frm_Relatorios::escolherCidade(int indice)
{
    if (indice <= 0)
        return;
    Cbo_bairro->setEnabled(true);
    try {
        lerLista(Cbo_bairro, QStringLiteral("Cbo_bairro"),
                 QStringLiteral("SELECT Bairro FROM eleitor WHERE Cidade = :pCidade AND Bairro IS NOT NULL AND Bairro <> '' GROUP BY Bairro ORDER BY Bairro"),
                 false, {}, {{QStringLiteral("pCidade"), Cbo_Cidade->itemText(indice)}});
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler a lista:\n") + QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
    ui::Foca_Controle(Cbo_bairro);
}

// Decides what leaving a control means. Some controls have their own rule, and the rest untick
// their filter if they are empty. The early returns keep those special controls out of the general
// rule at the end.
void Frm_Relatorios::saiu(QWidget *w)
{
    auto vazio = [](QComboBox *c) { return c->currentText().trimmed().isEmpty(); };
    if (w == CboUF) {
        // Without a state the whole place filter falls away, so the city and district choices are
        // cleared with it.
        if (vazio(CboUF)) {
            marcar(caixa(QStringLiteral("Check9")), false);
            Cbo_Cidade->setCurrentIndex(-1);
            Cbo_bairro->setCurrentIndex(-1);
        }
        return;
    }
    if (w == Cbo_bairro) {
        // The district is the last of the three, and leaving it empty is fine as long as a state
        // or city is still chosen.
        if (vazio(CboUF) && vazio(Cbo_Cidade) && vazio(Cbo_bairro))
            marcar(caixa(QStringLiteral("Check9")), false);
        return;
    }
    // These may stay empty while their filter is on: the city narrows the state, the qualification
    // list stands beside CK1 and CK2, and the upper income is optional.
    if (w == Cbo_Cidade || w == Cbo_Quali || w == Cbo_Renda1)
        return;
    // A zone is chosen, so the polling place and section lists may have been read for another one.
    // Clearing cheio makes the next tick of either box read its list again. The code then goes on
    // to the general rule, which leaves the zone filter ticked, as the list is not empty.
    if (w == Cbo_Zona && !vazio(Cbo_Zona)) {
        for (const char *n : {"Check7", "Check34"})
            if (Filtro *f = filtroDe(caixa(QLatin1String(n))))
                f->cheio = false;
    }
    Filtro *f = filtroDoControle(w);
    if (!f || !f->caixa->isChecked())
        return;
    bool vazia = false;
    // For a combo box any blank text counts, while for a date or text box only the first of the
    // range does: with De filled and Até empty the age filter stays on.
    if (auto *c = qobject_cast<QComboBox *>(w))
        vazia = vazio(c);
    else if (auto *t = qobject_cast<ui::Tessid *>(w))  // a date box is a line edit too: first
        vazia = w == f->primeiro && t->vazia();
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        vazia = w == f->primeiro && e->text().trimmed().isEmpty();
    if (vazia)
        marcar(f->caixa, false);
}

// Watches for the focus leaving the lists and the first box of each range. The event is always
// passed on to the base class, so the control still handles it as usual.
bool Frm_Relatorios::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        auto *fe = static_cast<QFocusEvent *>(evento);
        // Opening a drop-down list or switching to another window also takes the focus, but the
        // user has not finished with the control. Without this test, opening a list that still
        // shows its blank row would untick its own filter.
        if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason)
            saiu(static_cast<QWidget *>(alvo));
    }
    return QDialog::eventFilter(alvo, evento);
}

void Frm_Relatorios::abaMudou(int aba)
{
    // The box in the top row of each page, in page order; a page that is moved or gets a new first
    // filter needs its entry changed here. The range test also covers -1, which Qt reports when
    // there is no current page.
    const char *primeiros[] = {"Check5", "Check6", "Check24", "Check32"};
    if (aba >= 0 && aba < 4)
        ui::Foca_Controle(caixa(QLatin1String(primeiros[aba])));
}

// Runs twice when the layout changes, once for the button switched off and once for the one
// switched on. It goes over all five each time, so the result does not depend on which signal
// comes first.
void Frm_Relatorios::escolherLayout()
{
    for (QRadioButton *o : OP)
        if (o)
            negrito(o, o->isChecked());
}

// Translates the position of the chosen button into a report name: the third button gives
// "DR_REL_3". The first layout is the answer if no button is checked.
QString Frm_Relatorios::layoutEscolhido() const
{
    const char *layouts[] = {"Dr_Rel_1", "DR_REL_2", "DR_REL_3", "DR_REL_4", "DR_REL_5"};
    for (int i = 0; i < 5; ++i)
        if (OP[i]->isChecked())
            return QLatin1String(layouts[i]);
    return QStringLiteral("Dr_Rel_1");
}

// For lists with a key: returns text and item data together, or an empty item if the box is off or
// nothing is selected. The blank first row passes the test and yields empty text with no data. The
// name must belong to a box made by novo(), since the pointer is used without a test.
Item Frm_Relatorios::escolha(const QString &cx, QComboBox *c) const
{
    if (!caixa(cx)->isChecked() || c->currentIndex() < 0)
        return {};
    return Item{c->currentText(), c->currentData()};
}

// For lists without a key. An unticked box and a ticked one with the blank row selected both give
// an empty text, so the caller cannot tell them apart.
QString Frm_Relatorios::textoSe(const QString &cx, QComboBox *c) const
{
    return caixa(cx)->isChecked() ? c->currentText() : QString();
}

// Position of the chosen radio button counted from 0, or -1 if the box is off or no button is
// checked.
int Frm_Relatorios::opcaoSe(const QString &cx) const
{
    QCheckBox *c = caixa(cx);
    if (!c->isChecked())
        return -1;
    for (const auto &f : filtros_)
        if (f->caixa == c)
            for (int i = 0; i < f->opcoes.size(); ++i)
                if (f->opcoes[i]->isChecked())
                    return i;
    return -1;
}

// Copies the state of the dialog into plain values, so that montar() needs no widgets. Fields of
// filters that are off stay at their defaults or receive an empty value or -1. Texts such as the
// ages are passed on as typed.
Filtros Frm_Relatorios::filtros() const
{
    Filtros f;
    auto L = [this](const char *n) { return lista(QLatin1String(n)); };
    auto T = [this, &L](const char *cx, const char *n) { return textoSe(QLatin1String(cx), L(n)); };
    auto I = [this, &L](const char *cx, const char *n) { return escolha(QLatin1String(cx), L(n)); };
    if (caixa(QStringLiteral("Check32"))->isChecked()) {
        f.idadeDepDe = Txt_DEP_de->text();
        f.idadeDepAte = Txt_DEP_ate->text();
    }
    f.atividade = T("Check30", "Cbo_Atividade");
    f.qtdDeps = T("Check31", "Cbo_QTD_DEP");
    f.tipoBem = T("Check28", "Cbo_Tipo_Bem");
    f.descricaoBem = T("Check29", "Cbo_Modelo_BEM");
    f.profissao = I("Check3", "Cbo_Profissao");
    f.nivel = I("Check4", "Cbo_Nivel");
    f.vinculado = I("Check6", "Cbo_Vinculado");
    f.local = T("Check7", "Cbo_Local");
    f.secao = I("Check34", "Cbo_Secao");
    f.empresa = I("Check8", "Cbo_Empresa");
    f.logradouro = T("Check5", "Cbo_Logra");
    f.civil = I("Check18", "Cbo_Estado");
    f.regiao = I("Check33", "Cbo_Regiao");
    f.zona = I("Check15", "Cbo_Zona");
    if (const int o = opcaoSe(QStringLiteral("Check12")); o >= 0)
        f.placa = o + 1;
    if (const int o = opcaoSe(QStringLiteral("Check13")); o >= 0)
        f.adesivo = o + 1;
    f.sexo = opcaoSe(QStringLiteral("Check1"));
    if (const int o = opcaoSe(QStringLiteral("Check14")); o >= 0)
        f.voto = std::array<int, 4>{2, 3, 1, 0}[o];
    if (caixa(QStringLiteral("Check2"))->isChecked()) {
        f.idadeDe = Txt_de->text();
        f.idadeAte = Txt_Ate->text();
    }
    if (caixa(QStringLiteral("Check9"))->isChecked()) {
        f.uf = CboUF->currentText();
        f.cidade = Cbo_Cidade->currentText();
        f.bairro = Cbo_bairro->currentText();
    }
    if (caixa(QStringLiteral("Check10"))->isChecked() && !CboMes->vazia() && !CboMes1->vazia()) {
        f.nascDe = CboMes->Text();
        f.nascAte = CboMes1->Text();
    }
    f.qualificacoes = caixa(QStringLiteral("Check19"))->isChecked();
    f.ck1 = CK1->isChecked();
    f.ck2 = CK2->isChecked();
    f.quali = I("Check19", "Cbo_Quali");
    // The lower limit needs an index above 0 because its row 0 is blank, while the upper list has
    // no blank row and 0 is already an amount. With no upper amount selected, rendaAte stays
    // empty.
    if (caixa(QStringLiteral("Check24"))->isChecked() && Cbo_Renda->currentIndex() > 0) {
        f.rendaDe = Item{Cbo_Renda->currentText(), Cbo_Renda->currentData()};
        if (Cbo_Renda1->currentIndex() >= 0)
            f.rendaAte = Item{Cbo_Renda1->currentText(), Cbo_Renda1->currentData()};
    }
    f.residentes = T("Check25", "Cbo_Qtd");
    f.instrucao = T("Check20", "Cbo_Instrucao");
    f.religiao = T("Check21", "Cbo_Religiao");
    f.doenca = T("Check23", "Cbo_doenca");
    f.esporte = T("Check17", "Cbo_Esporte");
    f.time = T("Check26", "Cbo_Time");
    f.hobby = T("Check22", "Cbo_Hobby");
    f.signo = T("Check27", "Cbo_Signo");
    f.remedio = T("Check16", "Cbo_Remedio");
    f.ordem = Cbo_Odem->currentText();
    f.crescente = OPT_CRES->isChecked();
    return f;
}

// Returns true only once a window or report has been shown. Invalid dates, an error from montar(),
// a failed query and an empty result each end it early with false.
bool Frm_Relatorios::Print_1(Pedido pedido)
{
    // A birthday box left half typed is no date to select by.
    if (caixa(QStringLiteral("Check10"))->isChecked())
        for (ui::Tessid *d : {CboMes, CboMes1})
            if (!d->vazia() && !Valida_Data(d))
                return false;
    const Selecao s = montar(filtros(), ui::hoje().year());
    if (!s.erro.isEmpty()) {
        ui::msgBox(s.erro, ui::Icone::Informacao);
        return false;
    }
    db::Recordset rs;
    // Variables declared inside the try block are destroyed before the catch block runs, so the
    // wait object is already gone when the error message appears.
    try {
        ui::Ampulheta a;
        auto conexao = abrirConexao();
        rs = abrir(*conexao, s);
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Não foi possível selecionar os registros:\n") + QString::fromUtf8(e.what()), ui::Icone::Critico);
        return false;
    }
    if (rs.RecordCount() == 0) {
        ui::msgBox(QStringLiteral("Não foram encontrados registros! Retire alguns parâmetros"), ui::Icone::Informacao);
        return false;
    }
    try {
        if (pedido == Pedido::Envelopes) {
            auto *lista = ui::Janelas::paraExibir<Frm_Aniversariantes>();
            if (!lista)
                return false;
            // The list window gets its heading and rows before it is shown. paraExibir() may give
            // no window, and then nothing is printed.
            lista->Label4->setText(s.descricao);
            lista->preencher(rs);
            ui::Janelas::exibir(lista);
            return true;
        }
        Relatorio r(layoutEscolhido());
        // The labels are filled from the same selection that fetched the rows, so the filters and
        // sort order printed on the report match its contents.
        r.fonte(rs)
            .texto(QStringLiteral("Lbl_1"), s.descricao)
            .texto(QStringLiteral("Lbl_ORD_POR"), s.ordenacao)
            .texto(QStringLiteral("Lbl_Total"), QString::number(rs.RecordCount()));
        r.exibir();
        return true;
    } catch (const std::exception &e) {
        avisarFalha(layoutEscolhido(), QString::fromUtf8(e.what()));
        return false;
    }
}

JOV_REGISTRA_JANELA(Frm_Relatorios);

}  // namespace jov::reports::relatorios
