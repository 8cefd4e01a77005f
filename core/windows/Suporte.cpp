/*
 * Reads the support settings through one lookup with defaults, and turns menu actions into
 * launches or opened addresses. Launches and addresses go through one replaceable shell object, so
 * a recording shell can stand in for the desktop. A command entry is split into alternatives, and
 * these are tried in order until one starts. The system information action has its own replaceable
 * hook, checked before the normal launcher is built.
 */
#include "Suporte.h"

#include "db/Base.h"
#include "ui/Mensagens.h"
#include "SysInfo.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>

namespace jov::suporte {

namespace {

ServicoShell g_padrao;
// Not owned. While it is null, shell() falls back to g_padrao, so an installed object must stay
// alive until it is replaced or cleared.
ServicoShell *g_shell = nullptr;
IniciarInfoSistema g_infoSistema;

QString comandoPadrao(const QString &chave)
{
    if (chave == QLatin1String("Calculadora"))
        return QStringLiteral("gnome-calculator;kcalc;galculator;xcalc");
    if (chave == QLatin1String("BlocoNotas"))
        return QStringLiteral("gnome-text-editor;gedit;kate;mousepad;xed");
    if (chave == QLatin1String("TecladoVirtual"))
        return QStringLiteral("onboard;florence;xvkbd");
    if (chave == QLatin1String("InformacoesSistema"))
        return QStringLiteral("hardinfo;gnome-system-monitor");
    // A key with no built-in command, such as "Explorer", yields an empty table, which makes
    // iniciarComando return false unless jov.ini names a program.
    return QString();
}

// The alternatives of a command-table entry: ";" outside double quotes separates them.
QStringList alternativas(const QString &tabela)
{
    QStringList r;
    QString atual;
    bool aspas = false;
    for (QChar c : tabela) {
        // The quotes are kept in the text because QProcess::splitCommand needs them later. For
        // example, "a;b" -x;c gives two entries: "a;b" -x, and c.
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        if (c == QLatin1Char(';') && !aspas) {
            r.append(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last alternative has no separator after it, so it is added here. An empty table
    // therefore gives one empty entry, which iniciarComando skips.
    r.append(atual);
    return r;
}

}  // namespace

QString arquivoConfiguracao() { return pastaPrograma() + QStringLiteral("/jov.ini"); }

QString valor(const QString &secao, const QString &chave, const QString &padrao)
{
    // Trimming comes first, so a value of blanks alone also counts as empty and gives the default.
    const QString v = Le_INI(secao, chave, arquivoConfiguracao()).trimmed();
    return v.isEmpty() ? padrao : v;
}

mail::ServidorSmtp servidorSuporte()
{
    mail::ServidorSmtp s;
    s.host = valor(QStringLiteral("Suporte"), QStringLiteral("ServidorSMTP"), QStringLiteral("localhost"));
    bool ok = false;
    const int porta = valor(QStringLiteral("Suporte"), QStringLiteral("PortaSMTP")).toInt(&ok);
    // An empty or non-numeric text leaves ok false and selects port 25.
    s.porta = ok ? porta : 25;
    const int limite = valor(QStringLiteral("Suporte"), QStringLiteral("TempoLimiteSMTP")).toInt(&ok);
    // The longest silence of the server, in milliseconds (the window waits meanwhile).
    s.silencioMs = ok && limite > 0 ? limite : 10000;
    // Lower-casing makes "TLS" and "tls" equal. A text that matches none of the three words leaves
    // the security mode ServidorSmtp starts with.
    const QString seg = valor(QStringLiteral("Suporte"), QStringLiteral("SegurancaSMTP")).toLower();
    if (seg == QLatin1String("starttls"))
        s.seguranca = mail::Seguranca::StartTlsExigido;
    else if (seg == QLatin1String("tentar"))
        s.seguranca = mail::Seguranca::StartTlsSePuder;
    else if (seg == QLatin1String("tls"))
        s.seguranca = mail::Seguranca::TlsDireto;
    return s;
}

QString caixaSuporte()
{
    return valor(QStringLiteral("Suporte"), QStringLiteral("CaixaSuporte"), QStringLiteral("suporte@localhost"));
}

CartaoContato cartaoContato()
{
    const QString s = QStringLiteral("Contato");
    CartaoContato c;
    c.empresa = valor(s, QStringLiteral("Empresa"), QStringLiteral("JOV - Suporte"));
    c.cidade = valor(s, QStringLiteral("Cidade"));
    c.telefones = valor(s, QStringLiteral("Telefones"));
    c.site = valor(s, QStringLiteral("Site"), QStringLiteral("https://www.example.org/"));
    // Without an address of its own, the card shows the support mailbox, so changing CaixaSuporte
    // changes both.
    c.email = valor(s, QStringLiteral("Email"), caixaSuporte());
    c.mensageiro = valor(s, QStringLiteral("Mensageiro"));
    c.linkMensageiro = valor(s, QStringLiteral("LinkMensageiro"), QStringLiteral("xmpp:%1?roster"));
    c.horario = valor(s, QStringLiteral("Horario"), QStringLiteral("Segunda a sexta, das 8h às 18h"));
    return c;
}

QString enderecoApresentacao()
{
    return valor(QStringLiteral("Enderecos"), QStringLiteral("Apresentacao"), QStringLiteral("https://www.example.org/jov"));
}
QString paginaDesenvolvedor()
{
    return valor(QStringLiteral("Enderecos"), QStringLiteral("Desenvolvedor"), QStringLiteral("https://www.example.org/"));
}
QString enderecoAcessoRemoto()
{
    return valor(QStringLiteral("Enderecos"), QStringLiteral("AcessoRemoto"), QStringLiteral("https://www.example.org/suporte-remoto"));
}

QVersionNumber versaoPrograma()
{
    QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    // An application version that is unset or does not start with a number parses as null and is
    // reported as 1.0.0.
    if (v.isNull())
        v = QVersionNumber(1, 0, 0);
    return v;
}

QString textoVersao()
{
    const QVersionNumber v = versaoPrograma();
    // Exactly three parts are written: a missing one counts as 0, so "2.5" becomes "2.5.0", and a
    // fourth is dropped.
    return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

bool ServicoShell::abrir(const QUrl &endereco) { return QDesktopServices::openUrl(endereco); }
bool ServicoShell::iniciar(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

ServicoShell &shell() { return g_shell ? *g_shell : g_padrao; }
void definirShell(ServicoShell *s) { g_shell = s; }

ShellGravado::ShellGravado() { definirShell(this); }
ShellGravado::~ShellGravado()
{
    // Clears the pointer only if this object is still the installed one, so a shell installed
    // later stays in place.
    if (g_shell == this)
        definirShell(nullptr);
}
bool ShellGravado::abrir(const QUrl &endereco)
{
    abertos.append(endereco);
    return true;
}
bool ShellGravado::iniciar(const QString &programa, const QStringList &argumentos)
{
    // A refused program is not recorded, which lets a caller move on to its next alternative as it
    // would after a real failed start.
    if (faltando.contains(programa))
        return false;
    iniciados.append((QStringList{programa} + argumentos).join(QLatin1Char(' ')));
    return true;
}

bool iniciarComando(const QString &chave)
{
    const QString tabela = valor(QStringLiteral("Comandos"), chave, comandoPadrao(chave));
    for (const QString &alternativa : alternativas(tabela)) {
        QStringList partes = QProcess::splitCommand(alternativa.trimmed());
        // Blank alternatives, as in "a;;b", must be skipped because takeFirst needs a non-empty
        // list.
        if (partes.isEmpty())
            continue;
        const QString programa = partes.takeFirst();
        if (shell().iniciar(programa, partes))
            return true;
    }
    return false;
}

bool abrirEndereco(const QString &endereco)
{
    if (endereco.trimmed().isEmpty())
        return false;
    QUrl url = QUrl::fromUserInput(endereco.trimmed(), pastaPrograma(), QUrl::AssumeLocalFile);
    if (!url.isValid())
        return false;
    return shell().abrir(url);
}

void Calculadora() { iniciarComando(QStringLiteral("Calculadora")); }
void Bloco_Notas() { iniciarComando(QStringLiteral("BlocoNotas")); }
void Teclado_Virtual() { iniciarComando(QStringLiteral("TecladoVirtual")); }
void Explorador()
{
    if (!iniciarComando(QStringLiteral("Explorer")))
        shell().abrir(QUrl::fromLocalFile(QDir::homePath()));
}
void Acesso_Remoto() { abrirEndereco(enderecoAcessoRemoto()); }
void Ajuda() { abrirEndereco(enderecoApresentacao()); }
void Pagina_Desenvolvedor() { abrirEndereco(paginaDesenvolvedor()); }
void Modelo_Cadastro() { shell().abrir(QUrl::fromLocalFile(pastaPrograma() + QStringLiteral("/modelo.doc"))); }

bool iniciarInfoSistemaConfigurada()
{
    const QString chave = QStringLiteral("InformacoesSistema");
    // Read without a default, to tell a command written in jov.ini from the built-in one that
    // iniciarComando would otherwise supply.
    const bool escrito = !valor(QStringLiteral("Comandos"), chave).isEmpty();
    if (escrito && iniciarComando(chave))
        return true;
    const QString ambiente = qEnvironmentVariable("JOV_SYSINFO").trimmed();
    // The variable's whole text is the program name: it is not split into arguments or
    // alternatives.
    if (!ambiente.isEmpty() && shell().iniciar(ambiente, {}))
        return true;
    // When a command was written, it has already failed above, so the built-in tools are not tried
    // and the result is false.
    return !escrito && iniciarComando(chave);  // the usual desktop tools
}

void definirInfoSistema(IniciarInfoSistema f) { g_infoSistema = std::move(f); }
void Info_Sistema(const QString &textoFalha)
{
    // An installed hook replaces the whole action, including the failure message.
    if (g_infoSistema) {
        g_infoSistema(textoFalha);
        return;
    }
    sysinfo::Launcher l;
    l.startConfigured = [] { return iniciarInfoSistemaConfigurada(); };
    l.show = [](const QString &texto, const QString &) { ui::msgBox(texto); };
    sysinfo::StartSysInfo(textoFalha, l);
}

}  // namespace jov::suporte
