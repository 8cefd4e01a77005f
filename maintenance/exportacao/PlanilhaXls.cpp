/*
 * Writes a BIFF8 .xls workbook inside a compound file while keeping the rows out of memory. The
 * sheets go to disk first, right after an empty header sector, while distinct texts gather in
 * memory. The end step then adds the workbook globals with the shared strings, the directory and
 * the sector tables, and fills in the header last. Callers use iniciar once, novaLinha before the
 * cells of each row, and concluir at the end; a writer destroyed without concluir drops its file.
 * Write errors in the sheet area are kept and reported by concluir, not by the cell methods.
 */
#include "PlanilhaXls.h"

#include "db/FalhaGravacao.h"

#include <QFileInfo>

#include <cstring>
#include <functional>
#include <string_view>

namespace jov::manutencao::xls {

namespace {

constexpr quint16 kBOF = 0x0809, kEOF = 0x000A, kDIMENSIONS = 0x0200, kWINDOW2 = 0x023E,
                  kLABELSST = 0x00FD, kNUMBER = 0x0203, kRK = 0x027E, kSST = 0x00FC,
                  kCONTINUE = 0x003C, kEXTSST = 0x00FF;
constexpr int kMaxCorpo = 8224;          // most bytes a record body holds
// Positions in the list of cell formats that concluir writes. Adding or moving a format there
// shifts these numbers.
constexpr quint16 kXfCelula = 15, kXfData = 16;
// Sector marks of the compound file. kLivre serves two more ends: a directory entry without a
// neighbour or child, and a header column without text.
constexpr quint32 kFimCadeia = 0xFFFFFFFE, kLivre = 0xFFFFFFFF, kSetorFat = 0xFFFFFFFD,
                  kSetorDifat = 0xFFFFFFFC;
constexpr int kSetor = 512;

void le16(std::string &s, quint16 v)
{
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
void le32(std::string &s, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}
// Overwrites four bytes in place, for fields whose value is known only after the space for them
// was laid out.
void poe32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

// The length field has 16 bits and nothing is split here, so the body must fit one record. The
// shared strings, which may not, go through SaidaSst instead.
void gravarRegistro(std::string &s, quint16 tipo, const std::string &corpo)
{
    le16(s, tipo);
    le16(s, quint16(corpo.size()));
    s += corpo;
}

// Days since 1970-01-01 of a civil date.
qint64 diasCivis(int y, int m, int d)
{
    // Years are counted from March, which puts the leap day at the end of the year. For
    // 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080; 4 * 146097 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * unsigned(m + (m > 2 ? -3 : 9)) + 2) / 5 + unsigned(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// A text as the shared-string table stores it: 8-bit when every character fits, else UTF-16.
struct TextoBiff {
    std::string bytes;
    int cch = 0;
    bool utf16 = false;
};

// Fills the whole of t, so one object can serve many texts. cch counts UTF-16 units, not bytes:
// "São" is 4 bytes in UTF-8 but 3 characters, stored in 3 bytes. A single character above U+00FF
// puts the whole text in two bytes per unit.
void converter(std::string_view utf8, TextoBiff &t)
{
    t.bytes.clear();
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        t.bytes.assign(utf8.data(), utf8.size());
        t.cch = int(utf8.size());
        t.utf16 = false;
        return;
    }
    const QString q = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    t.cch = int(q.size());
    t.utf16 = false;
    for (QChar c : q)
        if (c.unicode() > 0xFF) {
            t.utf16 = true;
            break;
        }
    if (t.utf16) {
        t.bytes.resize(size_t(q.size()) * 2);
        for (qsizetype i = 0; i < q.size(); ++i) {
            t.bytes[size_t(i) * 2] = char(q[i].unicode() & 0xFF);
            t.bytes[size_t(i) * 2 + 1] = char(q[i].unicode() >> 8);
        }
    } else {
        t.bytes.resize(size_t(q.size()));
        for (qsizetype i = 0; i < q.size(); ++i)
            t.bytes[size_t(i)] = char(q[i].unicode());
    }
}

// The shared-string table as SST and CONTINUE records; with `saida` null it only counts.
struct SaidaSst {
    std::string *saida = nullptr;
    quint64 total = 0;      // bytes written, headers included
    int atual = 0;          // body bytes of the open record
    size_t cabecalho = 0;   // where the open record's header is

    // Writes the length as 0, since the body is still to come; fechar puts the real one in. An
    // open record must be closed before the next is opened, or its length stays 0.
    void abrir(quint16 tipo)
    {
        if (saida) {
            cabecalho = saida->size();
            le16(*saida, tipo);
            le16(*saida, 0);
        }
        total += 4;
        atual = 0;
    }
    void fechar()
    {
        if (saida) {
            (*saida)[cabecalho + 2] = char(atual & 0xFF);
            (*saida)[cabecalho + 3] = char(atual >> 8);
        }
    }
    // Does not split: the caller has made sure that n more bytes fit the open record.
    void por(const char *p, int n)
    {
        if (saida)
            saida->append(p, size_t(n));
        total += quint64(n);
        atual += n;
    }
    // Returns the stream offset (from the table's start) and the offset in its record
    // where the string begins.
    std::pair<quint64, int> texto(const char *chars, int cch, bool utf16)
    {
        const int unidade = utf16 ? 2 : 1;
        // The three header bytes and the first character must share a record. At 8221 body bytes
        // an 8-bit text would need 8225, so it starts in a new CONTINUE; an empty text ends
        // exactly at 8224 and stays.
        if (atual + 3 + (cch > 0 ? unidade : 0) > kMaxCorpo) {
            fechar();
            abrir(kCONTINUE);
        }
        // Taken before anything is written. The second number adds 4 because it counts from the
        // record's header and not from its body.
        const std::pair<quint64, int> onde{total, atual + 4};
        const char cab[3] = {char(cch & 0xFF), char(cch >> 8), char(utf16 ? 1 : 0)};
        por(cab, 3);
        int resta = cch;
        const char *p = chars;
        while (resta > 0) {
            // The division rounds down, so a two-byte character is never cut: with one byte left,
            // none fits and a new record is opened.
            int cabem = (kMaxCorpo - atual) / unidade;
            if (cabem == 0) {
                fechar();
                abrir(kCONTINUE);
                // A continued text repeats only its width flag, not its length. A 20,000-character
                // 8-bit text that starts at body offset 8 puts 8,213 characters in the first
                // record, 8,223 after the flag of the second and 3,564 in the third.
                const char g = utf16 ? 1 : 0;
                por(&g, 1);
                continue;
            }
            const int n = std::min(cabem, resta);
            if (p) {
                por(p, n * unidade);
                p += n * unidade;
            } else {
                // Without characters only the counters move, by the same steps as a real write, so
                // a trial gives exactly the size the text will take.
                total += quint64(n * unidade);
                atual += n * unidade;
            }
            resta -= n;
        }
        return onde;
    }
};

}  // namespace

// Expects a real calendar date and gives 0 for years outside 1900 to 9999. 1900-01-01 is 1,
// 1900-02-28 is 59 and 1900-03-01 is 61; the missing 60 is the day that never was.
int serialExcel(int ano, int mes, int dia)
{
    if (ano < 1900 || ano > 9999)
        return 0;
    const qint64 d = diasCivis(ano, mes, dia) - diasCivis(1899, 12, 30);
    // Excel counts a 29 February 1900 that never was: earlier days are one less.
    return int(ano == 1900 && mes <= 2 ? d - 1 : d);
}

EscritorXls::EscritorXls(const QString &destino) : arquivo_(destino) {}

// After a successful concluir the file no longer counts as open, so this does nothing; in other
// cases the temporary file is dropped and the target stays as it was.
EscritorXls::~EscritorXls() { cancelar(); }

void EscritorXls::cancelar()
{
    if (aberto_)
        arquivo_.cancelWriting();
    aberto_ = false;
}

// Lets a failing method report, cancel and return false in one statement. The reason is evaluated
// by the caller, thus before the file is cancelled.
bool EscritorXls::falhou(const QString &motivo, QString *erro)
{
    if (erro)
        *erro = motivo;
    cancelar();
    return false;
}

bool EscritorXls::iniciar(const QString &nomePlanilha, const QStringList &cabecalho, QString *erro)
{
    if (cabecalho.size() > kColunasMaximas)
        return falhou(QStringLiteral("a tabela tem %1 colunas; uma planilha comporta %2")
                          .arg(cabecalho.size()).arg(kColunasMaximas), erro);
    // Without this, QSaveFile could write straight into the target when it cannot create a
    // temporary file beside it, and a failed export would damage the old workbook.
    arquivo_.setDirectWriteFallback(false);
    if (!arquivo_.open(QIODevice::WriteOnly))
        return falhou(db::motivoFalhaGravacao(arquivo_), erro);
    aberto_ = true;
    // The compound file's header comes first; it is filled in at the end.
    const std::string zeros(kSetor, '\0');
    // Puts the sheet area at byte 512, which is sector 0 of the compound file.
    if (arquivo_.write(zeros.data(), kSetor) != kSetor)
        return falhou(db::motivoFalhaGravacao(arquivo_), erro);
    // Excel allows 31 characters in a sheet name.
    base_ = nomePlanilha.left(31);
    cabecalho_ = cabecalho;
    maiorColuna_ = int(cabecalho.size());
    // The size must be a power of two: slots are found by masking the hash with size - 1. Zero
    // marks a free slot.
    tabela_.assign(1 << 12, 0);
    for (const QString &c : cabecalho) {
        if (c.isEmpty()) {
            // The place in the list is kept, so the later headers stay above their own columns.
            cabecalhoSst_.push_back(kLivre);
        } else {
            const QByteArray u = c.left(kTextoMaximo).toUtf8();
            cabecalhoSst_.push_back(indiceTexto(u.constData(), size_t(u.size())));
        }
    }
    // Comes last because the new sheet already writes the name and the header cells prepared
    // above.
    novaPlanilha();
    return true;
}

void EscritorXls::gravarAreaPlanilhas(const char *p, size_t n)
{
    // The block is appended whole and only then may the buffer be flushed. A block therefore lies
    // entirely in the buffer or entirely on disk, which corrigir relies on.
    buffer_.append(p, n);
    if (buffer_.size() >= (1u << 20))
        descarregar();
}

void EscritorXls::descarregar()
{
    if (buffer_.empty() || !erroEscrita_.isEmpty())
        return;
    // The first error is kept and stops later flushes; concluir returns it.
    if (arquivo_.write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size()))
        erroEscrita_ = db::motivoFalhaGravacao(arquivo_);
    gravados_ += buffer_.size();
    buffer_.clear();
}

// posicao counts from the start of the sheet area. With 1,048,580 bytes flushed, position
// 1,048,600 is byte 20 of the buffer; a lower position than the flushed count is changed in the
// file.
void EscritorXls::corrigir(quint64 posicao, const void *dados, int n)
{
    if (posicao >= gravados_) {
        std::memcpy(&buffer_[size_t(posicao - gravados_)], dados, size_t(n));
        return;
    }
    // Already on disk (the sheet area starts right after the header sector).
    const qint64 fim = arquivo_.pos();
    if (!arquivo_.seek(qint64(kSetor + posicao)) || arquivo_.write(static_cast<const char *>(dados), n) != n)
        erroEscrita_ = db::motivoFalhaGravacao(arquivo_);
    // Back to the end, where the next flush must go on.
    arquivo_.seek(fim);
}

void EscritorXls::registro(quint16 tipo, const void *dados, int n)
{
    char cab[4] = {char(tipo & 0xFF), char(tipo >> 8), char(n & 0xFF), char(n >> 8)};
    gravarAreaPlanilhas(cab, 4);
    if (n)
        gravarAreaPlanilhas(static_cast<const char *>(dados), size_t(n));
}

void EscritorXls::novaPlanilha()
{
    Planilha p;
    // The first sheet has the plain name and later ones a number, with the base cut to keep 31
    // characters: a 31-character base gives 29 of them plus " 2", and from the tenth sheet on 28
    // plus " 10".
    p.nome = planilhas_.empty() ? base_
                                : base_.left(31 - 1 - int(QString::number(planilhas_.size() + 1).size()))
                                      + QLatin1Char(' ') + QString::number(planilhas_.size() + 1);
    // Relative to the sheet area, since the globals that precede it in the stream have no known
    // size yet; concluir adds that size.
    p.inicio = gravados_ + buffer_.size();
    planilhas_.push_back(p);
    std::string bof;
    le16(bof, 0x0600);
    le16(bof, 0x0010);
    le16(bof, 0x0DBB);
    le16(bof, 0x07CC);
    le32(bof, 0);
    le32(bof, 6);
    registro(kBOF, bof.data(), int(bof.size()));
    // Skips the 4-byte record header to point at the body. The row count is not known yet, so
    // zeros hold the place until fecharPlanilha.
    dimensoes_ = gravados_ + buffer_.size() + 4;
    const char dim[14] = {};
    registro(kDIMENSIONS, dim, 14);
    linha_ = 0;
    // Row 0 repeats the headers on every sheet, using the string indexes found in iniciar. Each
    // repetition counts as one more reference to the shared strings.
    for (int c = 0; c < int(cabecalhoSst_.size()); ++c) {
        if (cabecalhoSst_[size_t(c)] == kLivre)
            continue;
        char v[4];
        poe32(v, cabecalhoSst_[size_t(c)]);
        ++referencias_;
        celula(kLABELSST, c, kXfCelula, v, 4);
    }
}

void EscritorXls::fecharPlanilha()
{
    char dim[14] = {};
    poe32(dim, 0);
    // The bound is one past the last used row, so a sheet with just its header has 1.
    poe32(dim + 4, quint32(linha_ + 1));
    dim[8] = 0;
    dim[9] = 0;
    dim[10] = char(maiorColuna_ & 0xFF);
    dim[11] = char(maiorColuna_ >> 8);
    corrigir(dimensoes_, dim, 14);
    std::string w2;
    // The list holds one sheet only while the first is being closed, so that sheet alone gets the
    // first value.
    le16(w2, planilhas_.size() == 1 ? 0x06B6 : 0x00B6);
    le16(w2, 0);
    le16(w2, 0);
    le16(w2, 0x0040);
    le16(w2, 0);
    le16(w2, 0);
    le16(w2, 0);
    le32(w2, 0);
    registro(kWINDOW2, w2.data(), int(w2.size()));
    registro(kEOF, nullptr, 0);
}

void EscritorXls::novaLinha()
{
    // The limit includes the header row. Were it 5, rows 1 to 4 would follow the header and the
    // fifth would open a new sheet and become its row 1. The old sheet is closed first, because
    // closing reads linha_, which opening sets back to 0.
    if (linha_ + 1 >= kLinhasPorPlanilha) {
        fecharPlanilha();
        novaPlanilha();
    }
    ++linha_;
    ++registros_;
}

void EscritorXls::celula(quint16 tipo, int coluna, quint16 xf, const void *dados, int n)
{
    // Room for the record header, the cell position with its format, and at most 8 bytes of value;
    // a larger n would overrun it. The length is at most 14, so its high byte is 0.
    char r[4 + 6 + 8];
    r[0] = char(tipo & 0xFF);
    r[1] = char(tipo >> 8);
    r[2] = char((6 + n) & 0xFF);
    r[3] = 0;
    r[4] = char(linha_ & 0xFF);
    r[5] = char(linha_ >> 8);
    r[6] = char(coluna & 0xFF);
    r[7] = char(coluna >> 8);
    r[8] = char(xf & 0xFF);
    r[9] = char(xf >> 8);
    std::memcpy(r + 10, dados, size_t(n));
    gravarAreaPlanilhas(r, size_t(10 + n));
}

void EscritorXls::inteiro(int coluna, qint64 v)
{
    // An RK cell holds a 30-bit signed integer, shifted left by two with the low bits marking it
    // as whole: 5 is stored as 22. Other values go as a double, which is exact for whole numbers
    // up to 2^53.
    if (v >= -(qint64(1) << 29) && v < (qint64(1) << 29)) {
        char rk[4];
        poe32(rk, (quint32(qint32(v)) << 2) | 2u);
        celula(kRK, coluna, kXfCelula, rk, 4);
    } else {
        numero(coluna, double(v));
    }
}

void EscritorXls::numero(int coluna, double v)
{
    char d[8];
    std::memcpy(d, &v, 8);  // IEEE 754, little endian
    celula(kNUMBER, coluna, kXfCelula, d, 8);
}

void EscritorXls::data(int coluna, int serial)
{
    char rk[4];
    // The same packing as in inteiro; only the cell format makes it a date. Serial 45351 is stored
    // as 181406.
    poe32(rk, (quint32(serial) << 2) | 2u);
    celula(kRK, coluna, kXfData, rk, 4);
}

void EscritorXls::texto(int coluna, const QString &t)
{
    const QByteArray u = t.toUtf8();
    texto(coluna, u.constData(), int(u.size()));
}

void EscritorXls::texto(int coluna, const char *utf8, int bytes)
{
    // Declared out here because utf8 may point into it until the text is stored below.
    QByteArray cortado;
    // A UTF-8 text holds at least as many bytes as UTF-16 units: only long ones are measured.
    if (bytes > kTextoMaximo) {
        QString q = QString::fromUtf8(utf8, bytes);
        if (q.size() > kTextoMaximo) {
            int n = kTextoMaximo;
            // If the last unit kept is the first half of a surrogate pair, it goes too, so that no
            // half character is left.
            if (q[n - 1].isHighSurrogate())
                --n;
            q.truncate(n);
            cortado = q.toUtf8();
            utf8 = cortado.constData();
            bytes = int(cortado.size());
            ++cortados_;
        }
    }
    char v[4];
    // The bytes are copied into the arena, so the caller's pointer need only last for this call.
    poe32(v, indiceTexto(utf8, size_t(bytes)));
    ++referencias_;
    celula(kLABELSST, coluna, kXfCelula, v, 4);
}

// Finds a text or adds it, giving its position in textos_. A slot holds position + 1, so that 0
// can mean free. Collisions move to the next slot, and the search ends because at least half of
// the slots stay free.
quint32 EscritorXls::indiceTexto(const char *utf8, size_t bytes)
{
    const std::string_view chave(utf8, bytes);
    const quint32 h = quint32(std::hash<std::string_view>{}(chave));
    size_t mascara = tabela_.size() - 1;
    size_t i = h & mascara;
    while (quint32 e = tabela_[i]) {
        const Texto &t = textos_[e - 1];
        // Hash and length are compared first to spare most byte comparisons. The arena moves as it
        // grows, so texts are kept as offsets and not as pointers.
        if (t.hash == h && t.bytes == bytes && std::memcmp(arena_.data() + t.inicio, utf8, bytes) == 0)
            return e - 1;
        i = (i + 1) & mascara;
    }
    // Must come before the append: the arena's present size is where the new text will begin.
    textos_.push_back({arena_.size(), quint32(bytes), h});
    arena_.append(utf8, bytes);
    tabela_[i] = quint32(textos_.size());
    // Keeps the table at most half full: with 4,096 slots the 2,049th text doubles it. The entries
    // are placed again by their stored hashes, without comparing texts, since they are known to
    // differ.
    if (textos_.size() * 2 > tabela_.size()) {
        std::vector<quint32> nova(tabela_.size() * 2, 0);
        mascara = nova.size() - 1;
        for (size_t k = 0; k < textos_.size(); ++k) {
            size_t j = textos_[k].hash & mascara;
            while (nova[j])
                j = (j + 1) & mascara;
            nova[j] = quint32(k + 1);
        }
        tabela_.swap(nova);
    }
    return quint32(textos_.size() - 1);
}

bool EscritorXls::concluir(QString *erro)
{
    if (!aberto_)
        return falhou(QStringLiteral("arquivo não aberto"), erro);
    // Adds the last records of the open sheet, so it must precede the sizes computed below.
    fecharPlanilha();

    // ---- workbook globals: everything before the shared strings ----
    std::string g;
    {
        std::string b;
        le16(b, 0x0600);
        le16(b, 0x0005);
        le16(b, 0x0DBB);
        le16(b, 0x07CC);
        le32(b, 0);
        le32(b, 6);
        gravarRegistro(g, kBOF, b);
    }
    // The lengths are given because these bodies hold zero bytes, at which a plain literal would
    // end.
    gravarRegistro(g, 0x00E1, std::string("\xB0\x04", 2));     // INTERFACEHDR: UTF-16
    gravarRegistro(g, 0x00C1, std::string("\0\0", 2));         // MMS
    gravarRegistro(g, 0x00E2, std::string());                  // INTERFACEEND
    {
        std::string w;                                   // WRITEACCESS
        w += std::string("\x03\x00\x00JOV", 6);
        // The body has a fixed length, so the name is padded with spaces.
        w.resize(112, ' ');
        gravarRegistro(g, 0x005C, w);
    }
    gravarRegistro(g, 0x0042, std::string("\xB0\x04", 2));     // CODEPAGE: UTF-16
    gravarRegistro(g, 0x0161, std::string("\0\0", 2));         // DSF
    {
        std::string w;                                   // WINDOW1
        le16(w, 0x0168);
        le16(w, 0x001E);
        le16(w, 0x3A5C);
        le16(w, 0x23BE);
        le16(w, 0x0038);
        le16(w, 0);
        le16(w, 0);
        le16(w, 1);
        le16(w, 0x0258);
        gravarRegistro(g, 0x003D, w);
    }
    gravarRegistro(g, 0x0040, std::string("\0\0", 2));         // BACKUP
    gravarRegistro(g, 0x008D, std::string("\0\0", 2));         // HIDEOBJ
    gravarRegistro(g, 0x0022, std::string("\0\0", 2));         // DATEMODE: 1900
    gravarRegistro(g, 0x000E, std::string("\x01\x00", 2));     // PRECISION
    gravarRegistro(g, 0x01B7, std::string("\0\0", 2));         // REFRESHALL
    gravarRegistro(g, 0x00DA, std::string("\0\0", 2));         // BOOKBOOL
    for (int i = 0; i < 5; ++i) {                        // FONT 0-3 and 5 (4 is never written)
        std::string f;
        le16(f, 200);
        le16(f, 0);
        le16(f, 0x7FFF);
        le16(f, 400);
        le16(f, 0);
        f.push_back(0);
        f.push_back(0);
        f.push_back(0);
        f.push_back(0);
        f.push_back(5);
        f.push_back(0);
        f += "Arial";
        gravarRegistro(g, 0x0031, f);
    }
    {
        std::string f;                                   // FORMAT 164: the date cells
        le16(f, 164);
        const std::string mask = "dd/mm/yyyy";
        le16(f, quint16(mask.size()));
        f.push_back(0);
        f += mask;
        gravarRegistro(g, 0x041E, f);
    }
    auto xf = [&g](quint16 fmt, quint16 flags, quint16 usados) {
        std::string x;
        le16(x, 0);
        le16(x, fmt);
        le16(x, flags);
        x.push_back(0x20);
        x.push_back(0);
        le16(x, usados);
        le32(x, 0);
        le32(x, 0);
        le16(x, 0x20C0);
        gravarRegistro(g, 0x00E0, x);
    };
    // One format and then 14 more fill positions 0 to 14, so the next two get the numbers that
    // kXfCelula and kXfData name.
    xf(0, 0xFFF5, 0);
    for (int i = 1; i < 15; ++i)
        xf(0, 0xFFF5, 0xF400);
    xf(0, 0x0001, 0);              // 15: cells
    xf(164, 0x0001, 0x0400);       // 16: date cells
    gravarRegistro(g, 0x0293, std::string("\x00\x80\x00\xFF", 4));  // STYLE Normal
    std::vector<size_t> posBoundsheet;
    for (const Planilha &p : planilhas_) {
        std::string b;
        // Remembers where the sheet's position field is, past the 4-byte record header. It holds 0
        // until the length of the globals is known.
        posBoundsheet.push_back(g.size() + 4);
        le32(b, 0);
        b.push_back(0);
        b.push_back(0);
        TextoBiff t;
        const QByteArray u = p.nome.toUtf8();
        converter(std::string_view(u.constData(), size_t(u.size())), t);
        b.push_back(char(t.cch));
        b.push_back(char(t.utf16 ? 1 : 0));
        b += t.bytes;
        gravarRegistro(g, 0x0085, b);
    }
    gravarRegistro(g, 0x008C, std::string("\x01\x00\x37\x00", 4));  // COUNTRY: Brazil

    // ---- shared strings, then one unused string that brings the globals to a whole
    // number of sectors: the sheets are already on disk, sector-aligned after them ----
    const quint64 inicioSst = g.size();
    // One more than the collected texts, for the filler string.
    const size_t unicos = textos_.size() + 1;
    // The index record has at most 128 entries. With 10,000 texts, 10,001 strings make groups of
    // 79 and thus 127 entries; small tables use groups of 8.
    const size_t porBalde = std::max<size_t>(8, (unicos + 127) / 128);
    const size_t baldes = (unicos + porBalde - 1) / porBalde;
    // Record header, group size and 8 bytes an entry. The filler search needs this size before the
    // record itself can be built.
    const quint64 tamanhoExtsst = 4 + 2 + 8 * baldes;
    std::string sst;
    SaidaSst s;
    s.saida = &sst;
    s.abrir(kSST);
    {
        char cab[8];
        poe32(cab, quint32(std::min<qint64>(referencias_, 0xFFFFFFFF)));
        poe32(cab + 4, quint32(unicos));
        s.por(cab, 8);
    }
    std::vector<std::pair<quint64, int>> inicioBaldes;
    TextoBiff t;
    for (size_t i = 0; i < textos_.size(); ++i) {
        converter(std::string_view(arena_.data() + textos_[i].inicio, textos_[i].bytes), t);
        const auto onde = s.texto(t.bytes.data(), t.cch, t.utf16);
        if (i % porBalde == 0)
            inicioBaldes.push_back(onde);
    }
    int preenchimento = -1;
    // Tries filler lengths on a copy of the counter that writes nothing. If the globals would end
    // 500 bytes into a sector with an empty filler, 12 characters close the gap. Trying beats
    // computing, because crossing into a CONTINUE record adds bytes of its own. The last 4 bytes
    // are the closing EOF record.
    for (int n = 0; n < 4 * kSetor && preenchimento < 0; ++n) {
        SaidaSst teste = s;
        teste.saida = nullptr;
        teste.texto(nullptr, n, false);
        if ((inicioSst + teste.total + tamanhoExtsst + 4) % kSetor == 0)
            preenchimento = n;
    }
    if (preenchimento < 0)
        return falhou(QStringLiteral("não foi possível alinhar a pasta de trabalho"), erro);
    {
        const std::string espacos(size_t(preenchimento), ' ');
        const auto onde = s.texto(espacos.data(), preenchimento, false);
        // The filler is the string after the last text, so it gets an index entry when it opens a
        // group; without it the index would be shorter than the size reckoned above.
        if (textos_.size() % porBalde == 0)
            inicioBaldes.push_back(onde);
    }
    // The last record's length goes into sst, so this must come before sst is copied into the
    // globals.
    s.fechar();
    g += sst;
    {
        std::string e;
        le16(e, quint16(porBalde));
        for (const auto &[pos, off] : inicioBaldes) {
            // The stored positions count from the start of the table; the index needs them from
            // the start of the stream.
            le32(e, quint32(inicioSst + pos));
            le16(e, quint16(off));
            le16(e, 0);
        }
        gravarRegistro(g, kEXTSST, e);
    }
    gravarRegistro(g, kEOF, std::string());
    // Confirms that the predicted sizes agree with the bytes really built: a wrong total would
    // shift the sheets away from a sector border.
    if (g.size() % kSetor != 0)
        return falhou(QStringLiteral("não foi possível alinhar a pasta de trabalho"), erro);
    // In the stream the sheets follow the globals, although on disk they come before them.
    for (size_t i = 0; i < planilhas_.size(); ++i)
        poe32(&g[posBoundsheet[i]], quint32(g.size() + planilhas_[i].inicio));

    // ---- the sheet area: padded to a whole sector (and the stream to 4096 bytes) ----
    quint64 area = gravados_ + buffer_.size();
    quint64 tamanhoStream = g.size() + area;
    // A compound file keeps streams shorter than 4096 bytes in a separate small-sector area, which
    // is not written here, so a small workbook is padded up to that size.
    if (tamanhoStream < 4096) {
        buffer_.append(size_t(4096 - tamanhoStream), '\0');
        area = gravados_ + buffer_.size();
        tamanhoStream = 4096;
    }
    if (tamanhoStream > 0x7FFFFFFFull)
        return falhou(QStringLiteral("a pasta de trabalho passaria de 2 GB"), erro);
    // Only the disk area is padded, not the stream size. An area of 5,000 bytes gets 120 more and
    // fills 10 sectors.
    if (area % kSetor)
        buffer_.append(size_t(kSetor - area % kSetor), '\0');
    descarregar();
    const quint32 setoresPlanilhas = quint32((area + kSetor - 1) / kSetor);
    const quint32 setoresGlobais = quint32(g.size() / kSetor);
    // The order on disk is sheets, globals, directory, FAT and DIFAT. The later writes must follow
    // it exactly, as the sector numbers are derived from it.
    const quint32 setorDiretorio = setoresPlanilhas + setoresGlobais;
    quint32 fat = 1, difat = 0;
    // The FAT also lists its own sectors, so its size is repeated until it settles. With the
    // directory at sector 300, one FAT sector gives a total of 302, which needs 3; three give 304,
    // which still needs 3. The header lists 109 FAT sectors, and each DIFAT sector 127 more.
    for (;;) {
        const quint32 total = setorDiretorio + 1 + fat + difat;
        const quint32 f = (total + 127) / 128;
        const quint32 d = f > 109 ? (f - 109 + 126) / 127 : 0;
        if (f == fat && d == difat)
            break;
        fat = f;
        difat = d;
    }
    const quint32 primeiroFat = setorDiretorio + 1;
    const quint32 primeiroDifat = primeiroFat + fat;
    std::vector<quint32> tabelaFat(size_t(fat) * 128, kLivre);
    // Joins the two areas into one stream in reading order. With 10 sheet sectors and 4 of globals
    // the chain runs 10, 11, 12, 13, then 0 to 9.
    for (quint32 i = 0; i < setoresGlobais; ++i) {
        const quint32 setor = setoresPlanilhas + i;
        tabelaFat[setor] = i + 1 < setoresGlobais ? setor + 1 : (setoresPlanilhas ? 0 : kFimCadeia);
    }
    for (quint32 i = 0; i < setoresPlanilhas; ++i)
        tabelaFat[i] = i + 1 < setoresPlanilhas ? i + 1 : kFimCadeia;
    tabelaFat[setorDiretorio] = kFimCadeia;
    for (quint32 i = 0; i < fat; ++i)
        tabelaFat[primeiroFat + i] = kSetorFat;
    for (quint32 i = 0; i < difat; ++i)
        tabelaFat[primeiroDifat + i] = kSetorDifat;

    std::string resto = g;
    {
        std::string dir;
        auto entrada = [&dir](const char16_t *nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tamanho) {
            std::string e(128, '\0');
            int n = 0;
            for (; nome[n]; ++n) {
                e[size_t(n) * 2] = char(nome[n] & 0xFF);
                e[size_t(n) * 2 + 1] = char(nome[n] >> 8);
            }
            // The name's length is in bytes and counts the terminator: "Workbook" gives 18.
            e[64] = char((n + 1) * 2);
            e[66] = char(tipo);
            e[67] = 1;  // black
            poe32(&e[68], kLivre);
            poe32(&e[72], kLivre);
            poe32(&e[76], filho);
            poe32(&e[116], inicio);
            poe32(&e[120], tamanho);
            dir += e;
        };
        entrada(u"Root Entry", 5, 1, kFimCadeia, 0);
        // The stream starts at the first sector of the globals; the root entry names this one,
        // number 1, as its child.
        entrada(u"Workbook", 2, kLivre, setoresPlanilhas, quint32(tamanhoStream));
        // Two unused entries bring the directory to 4 * 128 = 512 bytes, the single sector the
        // layout gives it.
        for (int i = 0; i < 2; ++i) {
            std::string e(128, '\0');
            poe32(&e[68], kLivre);
            poe32(&e[72], kLivre);
            poe32(&e[76], kLivre);
            dir += e;
        }
        resto += dir;
    }
    for (quint32 v : tabelaFat)
        le32(resto, v);
    // Each sector lists 127 FAT sectors beyond the header's 109, the first one numbers 109 to 235,
    // and its last field leads to the next DIFAT sector.
    for (quint32 i = 0; i < difat; ++i) {
        for (quint32 k = 0; k < 127; ++k) {
            const quint32 idx = 109 + i * 127 + k;
            le32(resto, idx < fat ? primeiroFat + idx : kLivre);
        }
        le32(resto, i + 1 < difat ? primeiroDifat + i + 1 : kFimCadeia);
    }
    // Appended right after the padded sheet area, where the flush left the file position.
    if (arquivo_.write(resto.data(), qint64(resto.size())) != qint64(resto.size()))
        erroEscrita_ = db::motivoFalhaGravacao(arquivo_);

    // The fixed fields take 76 bytes and the 109 FAT sector numbers 436, together the 512 that
    // iniciar reserved.
    std::string cab;
    cab += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    cab.append(16, '\0');
    le16(cab, 0x003E);
    le16(cab, 0x0003);
    le16(cab, 0xFFFE);
    le16(cab, 9);
    le16(cab, 6);
    cab.append(6, '\0');
    le32(cab, 0);
    le32(cab, fat);
    le32(cab, setorDiretorio);
    le32(cab, 0);
    le32(cab, 4096);
    le32(cab, kFimCadeia);
    le32(cab, 0);
    le32(cab, difat ? primeiroDifat : kFimCadeia);
    le32(cab, difat);
    for (quint32 i = 0; i < 109; ++i)
        le32(cab, i < fat ? primeiroFat + i : kLivre);
    if (!arquivo_.seek(0) || arquivo_.write(cab.data(), qint64(cab.size())) != qint64(cab.size()))
        erroEscrita_ = db::motivoFalhaGravacao(arquivo_);
    // An error kept since the first row surfaces here, before the file can take the target's
    // place.
    if (!erroEscrita_.isEmpty())
        return falhou(erroEscrita_, erro);
    // From here on cancelar does nothing, also when putting the file in place fails and falhou
    // calls it.
    aberto_ = false;
    if (!db::concluirGravacao(arquivo_))
        return falhou(db::motivoFalhaGravacao(arquivo_), erro);
    return true;
}

}  // namespace jov::manutencao::xls
