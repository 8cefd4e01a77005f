#pragma once
// The support corner's settings and the shell: the vendor's addresses and contact card,
// the support mail server, and the command table of the utilities menu. Every value lives
// in the settings file "jov.ini" beside the program and has a neutral default.
//
//   [Suporte]   ServidorSMTP=localhost  PortaSMTP=25  SegurancaSMTP=nenhuma
//               TempoLimiteSMTP=10000 (longest silence of the server, ms)
//               CaixaSuporte=suporte@localhost
//   [Enderecos] Apresentacao, Desenvolvedor, AcessoRemoto   (web addresses)
//   [Contato]   Empresa, Cidade, Telefones, Site, Email, Mensageiro, LinkMensageiro, Horario
//   [Comandos]  Calculadora, BlocoNotas, TecladoVirtual, Explorer, InformacoesSistema
//               (alternatives separated by ";", each a program and its arguments; never run
//               through a shell; an empty Explorer opens the home folder)
#include "mail/Smtp.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVersionNumber>

#include <functional>

namespace jov::suporte {

QString arquivoConfiguracao();  // pastaPrograma() + "/jov.ini"
// A value of jov.ini, or `padrao` when the key is missing or empty.
QString valor(const QString &secao, const QString &chave, const QString &padrao = QString());

mail::ServidorSmtp servidorSuporte();
QString caixaSuporte();

struct CartaoContato {
    QString empresa, cidade, telefones, site, email, mensageiro, linkMensageiro, horario;
};
CartaoContato cartaoContato();

QString enderecoApresentacao();
QString paginaDesenvolvedor();
QString enderecoAcessoRemoto();

// The program's version and its text "major.minor.revision".
QVersionNumber versaoPrograma();
QString textoVersao();

// Opening documents and web pages, and starting programs: one replaceable service.
class ServicoShell {
public:
    virtual ~ServicoShell() = default;
    virtual bool abrir(const QUrl &endereco);
    virtual bool iniciar(const QString &programa, const QStringList &argumentos);
};
ServicoShell &shell();
void definirShell(ServicoShell *s);  // not owned; nullptr restores the default

// Records instead of acting; `faltando` lists programs that "cannot be started".
class ShellGravado : public ServicoShell {
public:
    ShellGravado();
    ~ShellGravado() override;
    bool abrir(const QUrl &endereco) override;
    bool iniciar(const QString &programa, const QStringList &argumentos) override;
    QList<QUrl> abertos;
    QStringList iniciados;  // program followed by its arguments, joined by " "
    QStringList faltando;
};

// Starts the first alternative of a command-table entry that starts. Failures are ignored;
// returns whether one started.
bool iniciarComando(const QString &chave);
// Opens a web address or file through the shell; a failure shows nothing.
bool abrirEndereco(const QString &endereco);

// The utilities and help menu entries.
void Calculadora();
void Bloco_Notas();
void Teclado_Virtual();
void Explorador();
void Acesso_Remoto();
void Ajuda();                 // also the side panel's "Quero saber mais sobre o sistema..."
void Pagina_Desenvolvedor();
void Modelo_Cadastro();       // the program folder's modelo.doc

// The system information tool (the about window's "&Sistema"): the tool the machine-wide
// registry names (Windows); else the "InformacoesSistema" command as written in jov.ini, else
// the program named by the environment variable JOV_SYSINFO, else (with no command written)
// the usual desktop tools; when none starts, the caller's failure text. Replaceable in tests.
bool iniciarInfoSistemaConfigurada();  // the steps after the registry; whether one started
using IniciarInfoSistema = std::function<void(const QString &textoFalha)>;
void definirInfoSistema(IniciarInfoSistema f);
void Info_Sistema(const QString &textoFalha);

}  // namespace jov::suporte
