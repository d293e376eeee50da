#include "library/classes/xlsx.reader.h"

#include "library/classes/json.h"
#include "platform/chosen.file.h"
#include "platform/zip.calls.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace xlsx {

namespace {

// Excel's own limits; anything past them is no workbook a user made.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qsizetype kChunk = 1 << 20;
// Past these a file is damaged or hostile: a part's XML, one tag, comment or other piece of markup.
constexpr qint64 kMaxPartBytes = qint64(512) << 20;
constexpr qsizetype kMaxMarkupBytes = qsizetype(1) << 20;
// The characters (UTF-16 units) a spreadsheet program keeps in one cell; a text past them was
// not written by one. Its UTF-8 takes at most three bytes a unit.
constexpr qsizetype kMaxCellCharacters = 32767;
constexpr size_t kMaxValueBytes = size_t(kMaxCellCharacters) * 3;
// Attributes of one element: the most any element of the parts read here has is a few dozen (the
// root's namespace declarations, <sheetView>, <sheetProtection>, <pageSetup>); the XML reader
// compares each attribute with all before it, so tens of thousands take it minutes.
constexpr int kMaxAttributes = 256;
// Elements inside elements: real workbooks nest a handful. The XML reader keeps every open element,
// so a hostile part would have it hold millions.
constexpr int kMaxDepth = 50;

const QStringView kRelationshipsNs = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QString notWorkbookMessage()
{
    return u"Dosya bir .xlsx çalışma kitabı değil."_s;
}

QString brokenMessage(const QString &part, const QString &detail)
{
    return u"Çalışma kitabı bozuk (%1): %2"_s.arg(part, detail);
}

QString partTooLargeText()
{
    return u"bölüm çok büyük"_s;
}

QString turkishNumber(qint64 n)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(n);
}

// A size in the messages: "200 MB", or bytes when it is no whole number of megabytes.
QString sizeText(qint64 bytes)
{
    return bytes % (1 << 20) == 0 ? turkishNumber(bytes >> 20) + u" MB"_s : turkishNumber(bytes) + u" bayt"_s;
}

QString cellTooLongText()
{
    return u"hücre değeri %1 karakter sınırını aşıyor"_s.arg(turkishNumber(kMaxCellCharacters));
}

QString tooManyAttributesText()
{
    return u"bir öğenin öznitelik sayısı %1 sınırını aşıyor"_s.arg(kMaxAttributes);
}

// A value of the file inside a message: short, whatever the file holds.
QString shownValue(std::string_view value)
{
    constexpr size_t shown = 32;
    const QString text = QString::fromUtf8(value.data(), qsizetype(std::min(value.size(), shown)));
    return u'"' + text + (value.size() > shown ? u"…\""_s : u"\""_s);
}

// Namespace declarations in scope: a workbook's writer declares a dozen or so on the root and a few
// more where extensions begin. The XML reader looks each prefixed name up through every declaration
// in scope, so thousands of them nested make each name a long search (48 levels of 250 took a sheet
// of under a megabyte minutes).
constexpr int kMaxNamespaceDeclarations = 64;

QString tooManyNamespacesText()
{
    return u"kapsamdaki ad alanı bildirimi sayısı %1 sınırını aşıyor"_s.arg(kMaxNamespaceDeclarations);
}

// The namespace declarations in scope as elements open and close.
class NamespaceScopes {
public:
    // An element opens with `declared` declarations (and closes at once when `empty`); false when
    // more than kMaxNamespaceDeclarations would then be in scope.
    bool open(int declared, bool empty)
    {
        if (declared > kMaxNamespaceDeclarations - m_inScope)
            return false;
        if (empty)
            return true;
        ++m_depth;
        if (declared > 0) {
            m_scopes.push_back({ m_depth, declared });
            m_inScope += declared;
        }
        return true;
    }
    void close()
    {
        if (!m_scopes.empty() && m_scopes.back().first == m_depth) {
            m_inScope -= m_scopes.back().second;
            m_scopes.pop_back();
        }
        if (m_depth > 0)
            --m_depth;
    }

private:
    std::vector<std::pair<int, int>> m_scopes; // depth of an element that declares, and how many
    int m_inScope = 0;
    int m_depth = 0;
};

// Whether an attribute name declares a namespace: "xmlns" or "xmlns:prefix".
bool declaresNamespace(std::string_view name)
{
    return name == "xmlns" || name.starts_with("xmlns:");
}

// Counts the attributes of each start tag, and the namespace declarations in scope, in XML bytes as
// they come, across any cuts; says when a start tag has more than kMaxAttributes or brings more than
// kMaxNamespaceDeclarations into scope: a part is refused before the XML reader sees such an element.
// An attribute is an '=' outside quoted values inside a start tag, named by what stands before it;
// comments, CDATA, processing instructions, declarations and end tags hold none.
class MarkupGuard {
public:
    // False once a start tag has passed a limit (and from then on).
    bool scan(const char *p, const char *end)
    {
        while (p < end && m_over == Over::no) {
            switch (m_state) {
            case State::text: {
                const char *lt = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
                if (!lt)
                    return true;
                p = lt + 1;
                m_state = State::opening;
                m_opening.clear();
                break;
            }
            case State::opening:
                p = opening(p);
                break;
            case State::startTag:
                for (; p < end; ++p) {
                    const char c = *p;
                    if (c == '"' || c == '\'') {
                        m_quote = c;
                        m_state = State::quoted;
                        m_nameEnded = true;
                        m_slash = false;
                        ++p;
                        break;
                    }
                    if (c == '>') {
                        ++p;
                        m_state = State::text;
                        if (!m_scopes.open(m_declared, m_slash))
                            m_over = Over::namespaces;
                        break;
                    }
                    if (c == '=') {
                        if (++m_count > kMaxAttributes) {
                            m_over = Over::attributes;
                            break;
                        }
                        if (declaresNamespace(std::string_view(m_name, size_t(std::min(m_nameLength, kNameKept)))))
                            ++m_declared;
                        m_nameEnded = true;
                        continue;
                    }
                    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                        m_nameEnded = true;
                        continue;
                    }
                    if (m_nameEnded) {
                        m_nameEnded = false;
                        m_nameLength = 0;
                    }
                    if (m_nameLength < kNameKept)
                        m_name[m_nameLength] = c;
                    if (m_nameLength <= kNameKept)
                        ++m_nameLength;
                    m_slash = c == '/';
                }
                break;
            case State::quoted: {
                const char *close = static_cast<const char *>(memchr(p, m_quote, size_t(end - p)));
                p = close ? close + 1 : end;
                if (close)
                    m_state = State::startTag;
                break;
            }
            case State::endTag: {
                const char *gt = static_cast<const char *>(memchr(p, '>', size_t(end - p)));
                p = gt ? gt + 1 : end;
                if (gt) {
                    m_state = State::text;
                    m_scopes.close();
                }
                break;
            }
            case State::declaration: {
                const char *gt = static_cast<const char *>(memchr(p, '>', size_t(end - p)));
                p = gt ? gt + 1 : end;
                if (gt)
                    m_state = State::text;
                break;
            }
            case State::comment:
            case State::cdata:
            case State::instruction:
                for (; p < end; ++p) {
                    const char c = *p;
                    const bool closes = c == '>'
                        && (m_state == State::comment     ? m_before[0] == '-' && m_before[1] == '-'
                                : m_state == State::cdata ? m_before[0] == ']' && m_before[1] == ']'
                                                          : m_before[1] == '?');
                    m_before[0] = m_before[1];
                    m_before[1] = c;
                    if (closes) {
                        ++p;
                        m_state = State::text;
                        break;
                    }
                }
                break;
            }
        }
        return m_over == Over::no;
    }

    // What the refused element passed.
    QString message() const { return m_over == Over::namespaces ? tooManyNamespacesText() : tooManyAttributesText(); }

private:
    enum class State : quint8 { text, opening, startTag, quoted, endTag, declaration, comment, cdata, instruction };
    enum class Over : quint8 { no, attributes, namespaces };
    static constexpr int kNameKept = 6; // enough to tell "xmlns" and "xmlns:" from other names

    // What follows a '<': told apart by its first characters, which may come in the next piece.
    const char *opening(const char *p)
    {
        static constexpr std::string_view comment = "!--", cdata = "![CDATA[";
        if (m_opening.empty() && *p != '!') {
            m_before[0] = m_before[1] = 0;
            if (*p == '/') {
                m_state = State::endTag;
                return p + 1;
            }
            if (*p == '?') {
                m_state = State::instruction;
                return p + 1;
            }
            m_state = State::startTag; // the name is read as part of the tag
            m_count = 0;
            m_declared = 0;
            m_nameLength = 0;
            m_nameEnded = false;
            m_slash = false;
            return p;
        }
        m_opening += *p;
        const std::string_view seen = m_opening;
        if (seen == comment || seen == cdata) {
            m_state = seen == comment ? State::comment : State::cdata;
            m_before[0] = m_before[1] = 0;
        } else if (!comment.starts_with(seen) && !cdata.starts_with(seen)) {
            m_state = State::declaration;
        }
        return p + 1;
    }

    State m_state = State::text;
    std::string m_opening; // the characters after '<' while they do not yet tell what follows
    char m_before[2] = {}; // the two characters before, for "-->", "]]>" and "?>"
    char m_quote = 0;
    int m_count = 0; // attributes of the start tag
    int m_declared = 0; // namespace declarations among them
    char m_name[kNameKept] = {}; // the start of the last name in the tag
    int m_nameLength = 0; // counted up to one past what is kept
    bool m_nameEnded = false; // a blank, '=' or value came after it: a new name starts
    bool m_slash = false; // the last character seen in the tag was '/': it closes itself
    NamespaceScopes m_scopes;
    Over m_over = Over::no;
};

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// How much of an entry to read first: its stated size when small, one chunk at most. The statement
// may lie; the readers go on to the real end, in steps that double while they come back full.
qsizetype chunkFor(zip_t *zip, zip_int64_t index)
{
    zip_stat_t stat;
    platform::zipCalls()->zip_stat_init(&stat);
    if (platform::zipCalls()->zip_stat_index(zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return kChunk;
    return qsizetype(std::clamp<zip_uint64_t>(stat.size + 1, 4096, zip_uint64_t(kChunk)));
}

// ---- The budget of a workbook ----------------------------------------------------------------

// What the parts of one workbook have brought so far, against its Limits. The first limit passed
// ends the reading and names itself in the message.
class Budget {
public:
    enum Kind { bytes, strings, relationships, sheets, styles, cells, characters, kinds };

    explicit Budget(const Limits &limits)
        : m_limits { limits.bytes, limits.strings, limits.relationships, limits.sheets, limits.styles, limits.cells,
            limits.characters }
    {
    }

    // Counts n more of a kind; false once any limit is passed.
    bool take(Kind kind, qint64 n = 1)
    {
        m_used[kind] += n;
        if (m_used[kind] > m_limits[kind] && m_over == kinds)
            m_over = kind;
        return m_over == kinds;
    }
    bool over() const { return m_over != kinds; }
    qint64 limit(Kind kind) const { return m_limits[kind]; }

    QString message() const
    {
        const qint64 limit = m_limits[m_over];
        QString what;
        switch (m_over) {
        case bytes:
            return u"Çalışma kitabı çok büyük: açılmış boyutu %1 sınırını aşıyor."_s.arg(sizeText(limit));
        case strings: what = u"metin"_s; break;
        case relationships: what = u"ilişki"_s; break;
        case sheets: what = u"sayfa"_s; break;
        case styles: what = u"biçim"_s; break;
        case cells: what = u"hücre"_s; break;
        case characters: what = u"hücre metinlerinin karakter"_s; break;
        case kinds: return {};
        }
        return u"Çalışma kitabı çok büyük: %1 sayısı %2 sınırını aşıyor."_s.arg(what, turkishNumber(limit));
    }

private:
    qint64 m_limits[kinds];
    qint64 m_used[kinds] = {};
    Kind m_over = kinds;
};

// ---- The archive ---------------------------------------------------------------------------

class Archive {
public:
    Archive(const QByteArray &bytes, Budget &budget)
        : m_budget(budget)
    {
        if (!platform::zipCalls())
            return;
        zip_error_t err;
        platform::zipCalls()->zip_error_init(&err);
        zip_source_t *source = platform::zipCalls()->zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
        if (source) {
            m_zip = platform::zipCalls()->zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &err);
            if (!m_zip)
                platform::zipCalls()->zip_source_free(source);
        }
        platform::zipCalls()->zip_error_fini(&err);
    }
    ~Archive()
    {
        if (m_zip)
            platform::zipCalls()->zip_discard(m_zip);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    zip_t *handle() const { return m_zip; }
    Budget &budget() const { return m_budget; }

    // Index of an entry; names are matched without regard to case, as Office does.
    zip_int64_t locate(const QString &name) const
    {
        const QByteArray utf8 = name.toUtf8();
        return platform::zipCalls()->zip_name_locate(m_zip, utf8.constData(), ZIP_FL_NOCASE);
    }

private:
    zip_t *m_zip = nullptr;
    Budget &m_budget;
};

// One part of the archive as a stream of XML tokens, decompressed chunk by chunk.
class PartStream {
public:
    PartStream(const Archive &archive, zip_int64_t index, QString part)
        : m_part(std::move(part))
        , m_chunkSize(chunkFor(archive.handle(), index))
        , m_budget(archive.budget())
    {
        m_file = platform::zipCalls()->zip_fopen_index(archive.handle(), zip_uint64_t(index), 0);
    }

    // The big parts (sheet, shared strings) are read without namespace processing, which costs a
    // good share of the time; their elements are told apart by local name alone.
    void skipNamespaces() { xml.setNamespaceProcessing(false); }

    // The element's name without its prefix ("x:c" -> "c").
    QStringView localName() const
    {
        const QStringView q = xml.qualifiedName();
        const qsizetype colon = q.indexOf(u':');
        return colon < 0 ? q : q.mid(colon + 1);
    }
    ~PartStream()
    {
        if (m_file)
            platform::zipCalls()->zip_fclose(m_file);
    }
    PartStream(const PartStream &) = delete;
    PartStream &operator=(const PartStream &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    Budget &budget() const { return m_budget; }

    // The next token; Invalid (with the error set) for broken XML, a DOCTYPE (its entities could
    // blow a small part up to gigabytes), elements nested past the depth limit, a part past the size
    // limit or the workbook's budget, or one token past the markup and value limits.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::DTD) {
                xml.raiseError(u"DOCTYPE bildirimi kabul edilmez"_s);
                return QXmlStreamReader::Invalid;
            }
            if (token == QXmlStreamReader::StartElement && ++m_depth > kMaxDepth) {
                m_tooLarge = u"iç içe öğe derinliği %1 sınırını aşıyor"_s.arg(kMaxDepth);
                return QXmlStreamReader::Invalid;
            }
            if (token == QXmlStreamReader::EndElement)
                --m_depth;
            if (token != QXmlStreamReader::Invalid) {
                m_sinceToken = 0;
                return token;
            }
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_eof || !feed())
                return token;
            if (m_read > kMaxPartBytes) {
                m_tooLarge = partTooLargeText();
                return QXmlStreamReader::Invalid;
            }
            if (m_sinceToken > kMaxMarkupBytes + qint64(kMaxValueBytes)) {
                m_tooLarge = u"çok uzun bir değer ya da etiket"_s;
                return QXmlStreamReader::Invalid;
            }
        }
    }

    QString errorMessage() const
    {
        if (m_budget.over())
            return m_budget.message();
        if (m_readFailed)
            return brokenMessage(m_part, u"sıkıştırılmış veri okunamadı"_s);
        if (!m_tooLarge.isEmpty())
            return brokenMessage(m_part, m_tooLarge);
        return brokenMessage(m_part, u"%1 (satır %2)"_s.arg(xml.errorString()).arg(xml.lineNumber()));
    }

    QXmlStreamReader xml;

private:
    bool feed()
    {
        m_chunk.resize(m_chunkSize);
        const zip_int64_t n = platform::zipCalls()->zip_fread(m_file, m_chunk.data(), zip_uint64_t(m_chunk.size()));
        if (n <= 0) {
            m_eof = true;
            m_readFailed = n < 0;
            return false;
        }
        if (n == m_chunkSize)
            m_chunkSize = std::min(m_chunkSize * 2, kChunk); // more than it said: read on in bigger steps
        m_chunk.resize(qsizetype(n));
        m_read += n;
        m_sinceToken += n;
        if (!m_budget.take(Budget::bytes, n)) {
            m_eof = true;
            return false;
        }
        if (!m_markup.scan(m_chunk.constData(), m_chunk.constData() + m_chunk.size())) {
            m_tooLarge = m_markup.message(); // the reader never sees the element
            m_eof = true;
            return false;
        }
        xml.addData(m_chunk);
        return true;
    }

    QString m_part;
    qsizetype m_chunkSize;
    Budget &m_budget;
    zip_file_t *m_file = nullptr;
    QByteArray m_chunk;
    qint64 m_read = 0;
    qint64 m_sinceToken = 0; // bytes fed while no token came out
    int m_depth = 0; // elements open
    MarkupGuard m_markup;
    QString m_tooLarge;
    bool m_eof = false;
    bool m_readFailed = false;
};

// Hands each token of a small part to onToken up to the end of the document; false (with the
// error set) when the XML is broken.
template <typename OnToken>
bool readTokens(PartStream &stream, QString *error, OnToken onToken)
{
    for (;;) {
        const auto token = stream.next();
        if (token == QXmlStreamReader::EndDocument)
            return true;
        if (token == QXmlStreamReader::Invalid) {
            setError(error, stream.errorMessage());
            return false;
        }
        onToken(token);
        if (stream.budget().over()) {
            setError(error, stream.errorMessage());
            return false;
        }
    }
}

// One part of the archive as raw bytes, decompressed chunk by chunk into a window that keeps the
// unread rest. The sheet data, by far the biggest part, is scanned from it directly: measured here,
// QXmlStreamReader alone reads a sheet of a million cells at about 25 MB/s, too slow for the budget.
class RawPart {
public:
    RawPart(const Archive &archive, zip_int64_t index)
        : m_file(platform::zipCalls()->zip_fopen_index(archive.handle(), zip_uint64_t(index), 0))
        , m_chunkSize(size_t(chunkFor(archive.handle(), index)))
        , m_budget(archive.budget())
    {
    }
    ~RawPart()
    {
        if (m_file)
            platform::zipCalls()->zip_fclose(m_file);
    }
    RawPart(const RawPart &) = delete;
    RawPart &operator=(const RawPart &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    bool readFailed() const { return m_readFailed; }
    bool tooLarge() const { return m_read > kMaxPartBytes; }
    Budget &budget() const { return m_budget; }
    // Nothing more will come: what lies between begin() and end() is the rest of the part.
    bool atEnd() const { return m_eof; }

    const char *begin() const { return m_buffer.data() + m_pos; }
    const char *end() const { return m_buffer.data() + m_buffer.size(); }
    void consume(const char *to) { m_pos = size_t(to - m_buffer.data()); }

    // Appends the next chunk to what is left; at the end of the part (or on a read error, or past
    // the size limit) atEnd() turns true. Pointers taken from begin() and end() before the call
    // are no longer valid after it.
    void more()
    {
        if (m_eof)
            return;
        m_buffer.erase(0, m_pos);
        m_pos = 0;
        const size_t had = m_buffer.size();
        m_buffer.resize(had + m_chunkSize);
        const zip_int64_t n = platform::zipCalls()->zip_fread(m_file, m_buffer.data() + had, zip_uint64_t(m_chunkSize));
        m_buffer.resize(had + size_t(std::max<zip_int64_t>(n, 0)));
        m_read += std::max<zip_int64_t>(n, 0);
        if (size_t(std::max<zip_int64_t>(n, 0)) == m_chunkSize)
            m_chunkSize = std::min(m_chunkSize * 2, size_t(kChunk));
        if (n <= 0 || tooLarge() || !m_budget.take(Budget::bytes, std::max<zip_int64_t>(n, 0))) {
            m_eof = true;
            m_readFailed = n < 0;
        }
    }

private:
    zip_file_t *m_file = nullptr;
    size_t m_chunkSize;
    Budget &m_budget;
    std::string m_buffer;
    size_t m_pos = 0;
    qint64 m_read = 0;
    bool m_eof = false;
    bool m_readFailed = false;
};

void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Character data as XML reads it: entity and character references resolved, line ends as "\n".
bool appendText(std::string &out, const char *from, const char *to)
{
    while (from < to) {
        const char *special = from;
        while (special < to && *special != '&' && *special != '\r')
            ++special;
        out.append(from, size_t(special - from));
        if (special == to)
            return true;
        if (*special == '\r') {
            out += '\n';
            from = special + 1;
            if (from < to && *from == '\n')
                ++from;
            continue;
        }
        const char *semi = static_cast<const char *>(memchr(special, ';', size_t(to - special)));
        if (!semi)
            return false;
        const std::string_view name(special + 1, size_t(semi - special - 1));
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            std::uint32_t code = 0;
            const char *digits = name.data() + (hex ? 2 : 1);
            const auto r = std::from_chars(digits, name.data() + name.size(), code, hex ? 16 : 10);
            if (r.ec != std::errc() || r.ptr != name.data() + name.size() || code == 0 || code > 0x10FFFF)
                return false;
            appendUtf8(out, char32_t(code));
        } else {
            return false; // no other entity exists without a DTD
        }
        from = semi + 1;
    }
    return true;
}

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks the attributes of a start tag's text, in order: `each(name, value)` for each whole one, until it
// returns false or the text stops being a list of attributes.
template <typename Each>
void eachAttribute(std::string_view tag, Each each)
{
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        const size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !isSpace(tag[i]))
            ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            return;
        ++i;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return;
        const char quote = tag[i++];
        const size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote)
            ++i;
        if (i >= tag.size() || !each(name, tag.substr(valueStart, i - valueStart)))
            return;
        ++i;
    }
}

// The value of an unprefixed attribute within a start tag's text; false when it is not there.
bool tagAttribute(std::string_view tag, std::string_view wanted, std::string &value)
{
    bool read = false;
    eachAttribute(tag, [&](std::string_view name, std::string_view text) {
        if (name != wanted)
            return true;
        value.clear();
        read = appendText(value, text.data(), text.data() + text.size());
        return false;
    });
    return read;
}

// The namespace declarations among the attributes of a start tag's text.
int namespaceDeclarations(std::string_view tag)
{
    int count = 0;
    eachAttribute(tag, [&](std::string_view name, std::string_view) {
        count += declaresNamespace(name) ? 1 : 0;
        return true;
    });
    return count;
}

// Where a run of character data that reaches the end of the buffer can be cut: before a
// reference that is not closed yet, or before a "\r" whose "\n" may come next.
const char *textSplitPoint(const char *from, const char *to)
{
    const char *cut = to;
    for (const char *q = to; q > from && to - q < 12; --q) {
        if (q[-1] == ';')
            break;
        if (q[-1] == '&') {
            cut = q - 1;
            break;
        }
    }
    if (cut > from && cut[-1] == '\r')
        --cut;
    return cut;
}

// ---- Small parsers ---------------------------------------------------------------------------

QStringView attribute(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == name && a.prefix().isEmpty())
            return a.value();
    }
    return {};
}

// "r:id" of a <sheet>, whatever prefix the writer gave the relationships namespace.
QStringView relationshipId(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == u"id" && (a.namespaceUri() == kRelationshipsNs || !a.prefix().isEmpty()))
            return a.value();
    }
    return {};
}

std::optional<qint64> parseInt(QStringView text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

struct ParsedNumber {
    bool integral = false;
    qint64 integer = 0;
    double number = 0;
};

// A number as written in <v>: digits alone (with a sign) are an integer, anything else a real.
std::optional<ParsedNumber> parseNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1); // from_chars takes no plus sign
    if (text.empty())
        return std::nullopt;
    bool digitsOnly = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) {
            digitsOnly = false;
            break;
        }
    }
    const char *end = text.data() + text.size();
    ParsedNumber parsed;
    if (digitsOnly) {
        const auto r = std::from_chars(text.data(), end, parsed.integer);
        if (r.ec == std::errc() && r.ptr == end) {
            parsed.integral = true;
            parsed.number = double(parsed.integer);
            return parsed;
        }
    }
    const auto r = std::from_chars(text.data(), end, parsed.number);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(parsed.number))
        return std::nullopt;
    return parsed;
}

std::optional<qint64> parseInt(std::string_view text)
{
    const auto n = parseNumber(text);
    return n && n->integral ? std::optional<qint64>(n->integer) : std::nullopt;
}

// A number of the file that the reader keeps as an int (a row, a style, a format): nothing when it
// is no whole number from `least` to `most`, so that no value past them is narrowed into one within.
template <typename View> std::optional<int> parseIndex(View text, qint64 least = 0, qint64 most = INT_MAX)
{
    const auto n = parseInt(text);
    return n && *n >= least && *n <= most ? std::optional<int>(int(*n)) : std::nullopt;
}

inline char16_t codeOf(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}
inline char16_t codeOf(QChar c)
{
    return c.unicode();
}

// "AB12" -> column 27, row 11 (zero-based); false when it is no cell reference in Excel's range.
template <typename View> bool parseReference(View ref, int &row, int &column)
{
    qsizetype i = 0;
    int col = 0;
    const qsizetype size = qsizetype(ref.size());
    while (i < size) {
        const char16_t ch = codeOf(ref[i]);
        int letter = -1;
        if (ch >= u'A' && ch <= u'Z')
            letter = ch - u'A';
        else if (ch >= u'a' && ch <= u'z')
            letter = ch - u'a';
        else if (ch == u'$' && i == 0) {
            ++i;
            continue;
        }
        if (letter < 0)
            break;
        col = col * 26 + letter + 1;
        if (col > kMaxColumns)
            return false;
        ++i;
    }
    if (col == 0)
        return false;
    if (i < size && codeOf(ref[i]) == u'$')
        ++i;
    int r = 0;
    bool digits = false;
    for (; i < size; ++i) {
        const char16_t ch = codeOf(ref[i]);
        if (ch < u'0' || ch > u'9')
            return false;
        r = r * 10 + (ch - u'0');
        digits = true;
        if (r > kMaxRows)
            return false;
    }
    if (!digits || r == 0)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// "xl/worksheets/../x.xml" style paths: a target resolved against the folder of its source part.
QString resolvePath(const QString &baseFolder, QStringView target)
{
    QString joined;
    if (target.startsWith(u'/'))
        joined = target.mid(1).toString();
    else
        joined = baseFolder.isEmpty() ? target.toString() : baseFolder + u'/' + target;
    QStringList out;
    for (const QString &segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"."_s)
            continue;
        if (segment == u".."_s) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(segment);
    }
    return out.join(u'/');
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString relsPathOf(const QString &part)
{
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + u"_rels/"_s + file + u".rels"_s;
}

struct Relationship {
    QString id;
    QString type;
    QString target; // resolved path inside the archive
};

// The relationships of a part; a missing .rels file gives none.
std::optional<QList<Relationship>> readRelationships(const Archive &archive, const QString &part, QString *error)
{
    QList<Relationship> out;
    const QString relsPath = relsPathOf(part);
    const zip_int64_t index = archive.locate(relsPath);
    if (index < 0)
        return out;
    PartStream stream(archive, index, relsPath);
    if (!stream.isOpen()) {
        setError(error, brokenMessage(relsPath, u"açılamadı"_s));
        return std::nullopt;
    }
    const QString base = folderOf(part);
    const bool read = readTokens(stream, error, [&](QXmlStreamReader::TokenType token) {
        if (token != QXmlStreamReader::StartElement || stream.xml.name() != u"Relationship")
            return;
        if (!stream.budget().take(Budget::relationships))
            return;
        const QXmlStreamAttributes a = stream.xml.attributes();
        if (attribute(a, u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0)
            return;
        out.append(
            { attribute(a, u"Id").toString(), attribute(a, u"Type").toString(), resolvePath(base, attribute(a, u"Target")) });
    });
    if (!read)
        return std::nullopt;
    return out;
}

// ---- Workbook parts --------------------------------------------------------------------------

struct SheetEntry {
    QString name;
    QString relationshipId;
};

struct WorkbookInfo {
    QString workbookPart;
    QList<SheetEntry> sheets;
    QList<Relationship> relationships;
    bool date1904 = false;

    QString targetOf(const QString &id) const
    {
        for (const Relationship &r : relationships)
            if (r.id == id)
                return r.target;
        return {};
    }
    QString targetOfType(QStringView typeSuffix) const
    {
        for (const Relationship &r : relationships)
            if (r.type.endsWith(typeSuffix))
                return r.target;
        return {};
    }
};

std::optional<WorkbookInfo> readWorkbookInfo(const Archive &archive, QString *error)
{
    WorkbookInfo info;
    const auto rootRels = readRelationships(archive, QString(), error);
    if (!rootRels)
        return std::nullopt;
    for (const Relationship &r : *rootRels) {
        if (r.type.endsWith(u"/officeDocument")) {
            info.workbookPart = r.target;
            break;
        }
    }
    if (info.workbookPart.isEmpty())
        info.workbookPart = u"xl/workbook.xml"_s;
    const zip_int64_t index = archive.locate(info.workbookPart);
    if (index < 0) {
        setError(error, notWorkbookMessage());
        return std::nullopt;
    }
    {
        PartStream stream(archive, index, info.workbookPart);
        if (!stream.isOpen()) {
            setError(error, brokenMessage(info.workbookPart, u"açılamadı"_s));
            return std::nullopt;
        }
        bool inSheets = false;
        const bool read = readTokens(stream, error, [&](QXmlStreamReader::TokenType token) {
            if (token == QXmlStreamReader::EndElement && stream.xml.name() == u"sheets")
                inSheets = false;
            if (token != QXmlStreamReader::StartElement)
                return;
            const QStringView name = stream.xml.name();
            if (name == u"sheets") {
                inSheets = true;
            } else if (inSheets && name == u"sheet") {
                if (!stream.budget().take(Budget::sheets))
                    return;
                const QXmlStreamAttributes a = stream.xml.attributes();
                info.sheets.append({ attribute(a, u"name").toString(), relationshipId(a).toString() });
            } else if (name == u"workbookPr") {
                const QStringView v = attribute(stream.xml.attributes(), u"date1904");
                info.date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
            }
        });
        if (!read)
            return std::nullopt;
    }
    const auto rels = readRelationships(archive, info.workbookPart, error);
    if (!rels)
        return std::nullopt;
    info.relationships = *rels;
    return info;
}

std::optional<std::vector<QString>> readSharedStrings(const Archive &archive, const QString &part, QString *error)
{
    std::vector<QString> strings;
    const zip_int64_t index = archive.locate(part);
    if (index < 0)
        return strings;
    PartStream stream(archive, index, part);
    if (!stream.isOpen()) {
        setError(error, brokenMessage(part, u"açılamadı"_s));
        return std::nullopt;
    }
    stream.skipNamespaces();
    QString text;
    bool inItem = false;
    bool inText = false;
    int phonetic = 0; // <rPh> runs are reading aids, not part of the text
    for (;;) {
        const auto token = stream.next();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = stream.localName();
            if (name == u"si") {
                inItem = true;
                text.resize(0);
            } else if (name == u"rPh") {
                ++phonetic;
            } else if (inItem && phonetic == 0 && name == u"t") {
                inText = true;
            } else if (name == u"sst") {
                const auto count = parseInt(attribute(stream.xml.attributes(), u"uniqueCount"));
                if (count && *count > 0)
                    strings.reserve(size_t(std::min<qint64>(*count, stream.budget().limit(Budget::strings))));
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringView name = stream.localName();
            if (name == u"t")
                inText = false;
            else if (name == u"rPh")
                --phonetic;
            else if (name == u"si") {
                // Every string counts its characters once as it is read, whether a cell refers to it or not.
                if (!stream.budget().take(Budget::strings) || !stream.budget().take(Budget::characters, text.size())) {
                    setError(error, stream.errorMessage());
                    return std::nullopt;
                }
                strings.push_back(text);
                inItem = false;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (inText) {
                text.append(stream.xml.text());
                if (text.size() > kMaxCellCharacters) {
                    setError(error,
                        brokenMessage(
                            part, u"paylaşılan metin %1 karakter sınırını aşıyor"_s.arg(turkishNumber(kMaxCellCharacters))));
                    return std::nullopt;
                }
            }
            break;
        case QXmlStreamReader::EndDocument:
            return strings;
        case QXmlStreamReader::Invalid:
            setError(error, stream.errorMessage());
            return std::nullopt;
        default:
            break;
        }
    }
}

enum class FormatKind : quint8 { none, date, time };

// The "t" attribute of a cell.
enum class ValueKind : quint8 { number, shared, string, boolean, error, isoDate };

ValueKind valueKind(std::string_view t)
{
    if (t == "s")
        return ValueKind::shared;
    if (t == "str" || t == "inlineStr")
        return ValueKind::string;
    if (t == "b")
        return ValueKind::boolean;
    if (t == "e")
        return ValueKind::error;
    if (t == "d")
        return ValueKind::isoDate;
    return ValueKind::number;
}

// Whether a number format shows a date, a time or neither (first section only; quoted text,
// escaped characters, colours and locale tags do not count; elapsed [h] [m] [s] mean a time).
FormatKind formatKind(QStringView code)
{
    bool date = false, time = false, month = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
            continue;
        }
        if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
            continue;
        }
        if (ch == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QStringView inside = code.mid(i + 1, close < 0 ? 0 : close - i - 1);
            if (!inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [](QChar c) {
                    const QChar l = c.toLower();
                    return l == u'h' || l == u'm' || l == u's';
                }))
                time = true;
            i = close < 0 ? code.size() : close;
            continue;
        }
        if (ch == u';')
            break;
        const QChar l = ch.toLower();
        if (l == u'g' && code.mid(i, 7).compare(u"general", Qt::CaseInsensitive) == 0) {
            i += 6;
        } else if (l == u'a' && code.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            i += 4;
            time = true;
        } else if (l == u'a' && code.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            i += 2;
            time = true;
        } else if (l == u'y' || l == u'd') {
            date = true;
        } else if (l == u'h' || l == u's') {
            time = true;
        } else if (l == u'm') {
            month = true;
        }
    }
    if (date)
        return FormatKind::date;
    if (time)
        return FormatKind::time;
    return month ? FormatKind::date : FormatKind::none;
}

FormatKind builtInFormatKind(int id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return FormatKind::date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return FormatKind::time;
    return FormatKind::none;
}

// The date/time kind (FormatKind) of every cell style (index of <cellXfs>).
std::optional<std::vector<quint8>> readStyleKinds(const Archive &archive, const QString &part, QString *error)
{
    std::vector<quint8> kinds;
    const zip_int64_t index = archive.locate(part);
    if (index < 0)
        return kinds;
    PartStream stream(archive, index, part);
    if (!stream.isOpen()) {
        setError(error, brokenMessage(part, u"açılamadı"_s));
        return std::nullopt;
    }
    QHash<int, FormatKind> custom;
    bool inCellXfs = false;
    const bool read = readTokens(stream, error, [&](QXmlStreamReader::TokenType token) {
        if (token == QXmlStreamReader::EndElement && stream.xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            return;
        const QStringView name = stream.xml.name();
        if ((name == u"numFmt" || (inCellXfs && name == u"xf")) && !stream.budget().take(Budget::styles))
            return;
        if (name == u"numFmt") {
            const QXmlStreamAttributes a = stream.xml.attributes();
            if (const auto id = parseIndex(attribute(a, u"numFmtId")))
                custom.insert(*id, formatKind(attribute(a, u"formatCode")));
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && name == u"xf") {
            const int id = parseIndex(attribute(stream.xml.attributes(), u"numFmtId")).value_or(-1);
            const auto it = custom.constFind(id);
            kinds.push_back(quint8(it != custom.constEnd() ? *it : builtInFormatKind(id)));
        }
    });
    if (!read)
        return std::nullopt;
    return kinds;
}

// Whether a number under a date format has a date to show: one of the years 1 to 9999, the four
// digits of ISO 8601 (Excel's own dates end on 31 December 9999).
bool dateShown(double serial, bool date1904)
{
    const QDate day = serialToDateTime(serial, date1904).date();
    return day.isValid() && day.year() >= 1 && day.year() <= 9999;
}

// Whether a number of days under a time format has a time to show: as many hours as Excel's dates
// span at most.
bool timeShown(double days)
{
    return std::abs(days) < 2958466.0;
}

} // namespace

// ---- The sheet -------------------------------------------------------------------------------

// Collects the cells of the sheet XML and lays them out row by row.
class SheetBuilder {
public:
    SheetBuilder(Sheet &sheet, std::vector<quint8> styles, Budget &budget)
        : m_sheet(sheet)
        , m_styles(std::move(styles))
        , m_budget(budget)
    {
    }

    // Scans the sheet XML from its bytes: the rows and cells inside <sheetData>, nothing else.
    std::optional<QString> read(RawPart &in)
    {
        std::string value, attr;
        value.reserve(64);
        bool inSheetData = false, inCell = false, inValue = false, inInline = false, inText = false;
        bool hasValue = false;
        int phonetic = 0;
        NamespaceScopes namespaces;
        int row = -1, nextColumn = 0;
        int cellRow = 0, cellColumn = 0, style = -1;
        ValueKind type = ValueKind::number;
        auto broken = [this, &in](const QString &why) {
            if (m_budget.over())
                return m_budget.message();
            if (in.readFailed())
                return brokenMessage(m_part, u"sıkıştırılmış veri okunamadı"_s);
            return brokenMessage(m_part, in.tooLarge() ? partTooLargeText() : why);
        };
        const QString truncated = u"beklenmeyen dosya sonu"_s;
        // Every pass starts from the buffer as it is: more() moves it, so no pointer into it
        // outlives a call.
        for (;;) {
            const char *p = in.begin();
            const char *end = in.end();
            if (p == end) {
                if (in.atEnd())
                    return inSheetData || in.tooLarge() || m_budget.over() ? std::optional<QString>(broken(truncated)) : finish();
                in.more();
                continue;
            }
            if (*p != '<') {
                // Character data, looked at once: kept inside a value, passed over elsewhere.
                const char *lt = static_cast<const char *>(memchr(p, '<', size_t(end - p)));
                const char *stop = lt ? lt : end;
                if (inValue || inText) {
                    if (!lt && !in.atEnd())
                        stop = textSplitPoint(p, end); // a reference or "\r\n" may go on in the next chunk
                    // Counted as read: a character may be written as a reference of several bytes.
                    // A piece is at most what one read brought, so the value stays small.
                    if (!appendText(value, p, stop))
                        return broken(u"geçersiz karakter başvurusu"_s);
                    if (value.size() > kMaxValueBytes)
                        return broken(cellTooLongText());
                }
                in.consume(stop);
                if (stop == p)
                    in.more();
                continue;
            }
            // Markup: find where it ends (quoted attribute values may hold '>').
            if (end - p < 9 && !in.atEnd()) {
                in.more(); // enough to tell a comment or CDATA section from a tag
                continue;
            }
            std::string_view closer = ">";
            if (end - p >= 4 && memcmp(p, "<!--", 4) == 0)
                closer = "-->";
            else if (end - p >= 9 && memcmp(p, "<![CDATA[", 9) == 0)
                closer = "]]>";
            else if (end - p >= 2 && p[1] == '?')
                closer = "?>";
            else if (end - p >= 2 && p[1] == '!')
                return broken(u"beklenmeyen bildirim"_s);
            else if (end - p < 2)
                return broken(truncated);
            const char *markupEnd = nullptr;
            if (closer.size() == 1) {
                char quote = 0;
                for (const char *q = p + 1; q < end; ++q) {
                    if (quote) {
                        if (*q == quote)
                            quote = 0;
                    } else if (*q == '"' || *q == '\'') {
                        quote = *q;
                    } else if (*q == '>') {
                        markupEnd = q + 1;
                        break;
                    }
                }
            } else {
                const std::string_view rest(p, size_t(end - p));
                const size_t at = rest.find(closer, 2);
                if (at != std::string_view::npos)
                    markupEnd = p + at + closer.size();
            }
            if (!markupEnd) {
                // Searched again from its start once more has come: bounded by the markup limit.
                if (end - p > kMaxMarkupBytes)
                    return broken(u"etiket ya da açıklama çok uzun"_s);
                if (in.atEnd())
                    return broken(truncated);
                in.more();
                continue;
            }
            in.consume(markupEnd);
            if (closer == "]]>") {
                if (inValue || inText) {
                    if (value.size() + size_t(markupEnd - p - 12) > kMaxValueBytes)
                        return broken(cellTooLongText());
                    value.append(p + 9, size_t(markupEnd - p - 12));
                }
                continue;
            }
            if (closer.size() > 1)
                continue; // comment or processing instruction

            const bool closing = p[1] == '/';
            const char *nameStart = p + (closing ? 2 : 1);
            const char *tagEnd = markupEnd - 1;
            const bool selfClosing = !closing && tagEnd > nameStart && tagEnd[-1] == '/';
            if (selfClosing)
                --tagEnd;
            const char *nameEnd = nameStart;
            while (nameEnd < tagEnd && !isSpace(*nameEnd))
                ++nameEnd;
            std::string_view name(nameStart, size_t(nameEnd - nameStart));
            if (const size_t colon = name.find(':'); colon != std::string_view::npos)
                name.remove_prefix(colon + 1);
            const std::string_view attributes(nameEnd, size_t(tagEnd - nameEnd));
            // Each attribute takes four bytes at least (a=""): only a long tag can hold too many.
            if (!closing && attributes.size() > size_t(kMaxAttributes) * 4) {
                MarkupGuard guard;
                if (!guard.scan(p, markupEnd))
                    return broken(guard.message());
            }
            if (closing)
                namespaces.close();
            else if (!namespaces.open(
                         attributes.find("xmlns") == std::string_view::npos ? 0 : namespaceDeclarations(attributes), selfClosing))
                return broken(tooManyNamespacesText());

            if (!closing) {
                if (!inSheetData) {
                    if (name == "sheetData") {
                        if (selfClosing)
                            return finish();
                        inSheetData = true;
                    }
                } else if (name == "c") {
                    cellRow = row < 0 ? 0 : row;
                    cellColumn = nextColumn;
                    if (tagAttribute(attributes, "r", attr) && !parseReference(std::string_view(attr), cellRow, cellColumn))
                        return broken(u"geçersiz hücre başvurusu %1"_s.arg(shownValue(attr)));
                    if (cellColumn >= kMaxColumns) // cells without a reference count on from the last one
                        return broken(u"%1 sütun sınırı aşıldı"_s.arg(kMaxColumns));
                    type = tagAttribute(attributes, "t", attr) ? valueKind(std::string_view(attr)) : ValueKind::number;
                    style = tagAttribute(attributes, "s", attr) ? parseIndex(std::string_view(attr)).value_or(-1) : -1;
                    value.clear();
                    hasValue = false;
                    inCell = !selfClosing;
                    if (selfClosing)
                        nextColumn = cellColumn + 1;
                } else if (name == "row") {
                    // Rows are numbered from 1 to the sheet's last; one without a number follows the last.
                    if (tagAttribute(attributes, "r", attr)) {
                        const auto number = parseIndex(std::string_view(attr), 1, kMaxRows);
                        if (!number)
                            return broken(u"geçersiz satır numarası %1"_s.arg(shownValue(attr)));
                        row = *number - 1;
                    } else if (++row >= kMaxRows) {
                        return broken(u"%1 satır sınırı aşıldı"_s.arg(kMaxRows));
                    }
                    nextColumn = 0;
                } else if (inCell) {
                    if (name == "v") {
                        hasValue = true;
                        inValue = !selfClosing;
                    } else if (name == "is") {
                        inInline = !selfClosing;
                    } else if (inInline && name == "rPh") {
                        phonetic += selfClosing ? 0 : 1;
                    } else if (inInline && phonetic == 0 && name == "t") {
                        hasValue = true;
                        inText = !selfClosing;
                    }
                }
                continue;
            }
            if (name == "v") {
                inValue = false;
            } else if (name == "t") {
                inText = false;
            } else if (name == "rPh") {
                phonetic = std::max(0, phonetic - 1);
            } else if (name == "is") {
                inInline = false;
            } else if (name == "c" && inCell) {
                inCell = inValue = inText = inInline = false;
                phonetic = 0;
                nextColumn = cellColumn + 1;
                if (hasValue && !addCell(cellRow, cellColumn, type, style, value))
                    return broken(cellTooLongText());
                if (m_budget.over())
                    return broken({});
            } else if (name == "sheetData" && inSheetData) {
                return finish(); // nothing after the data matters here
            }
        }
    }

    void setPart(const QString &part) { m_part = part; }
    // The shared strings the sheet's cells may refer to: the first ones of its string table.
    void setSharedCount(size_t count)
    {
        m_sharedCount = qint64(count);
        m_sharedReferred.assign(count, false);
    }

private:
    // False for a value longer than a cell holds; past the budget, the budget says so.
    bool addCell(int row, int column, ValueKind type, int style, const std::string &bytes)
    {
        // UTF-8 takes at least a byte for each character: only a long value needs counting.
        if (bytes.size() > size_t(kMaxCellCharacters) && QString::fromUtf8(bytes).size() > kMaxCellCharacters)
            return false;
        if (!m_budget.take(Budget::cells))
            return true;
        Cell cell;
        cell.row = row;
        cell.column = column;
        if (type == ValueKind::shared) {
            const auto index = parseInt(std::string_view(bytes));
            if (!index || *index < 0 || *index >= m_sharedCount)
                return true; // no such shared string: nothing to show
            cell.type = CellType::text;
            cell.text = qint32(*index);
            // Each cell that refers to a text counts it, as the import will copy it; the first was
            // counted when the string was read.
            if (!m_sharedReferred[size_t(*index)])
                m_sharedReferred[size_t(*index)] = true;
            else if (!m_budget.take(Budget::characters, m_sheet.strings[size_t(*index)].size()))
                return true;
        } else if (type == ValueKind::string) {
            cell.type = CellType::text;
            cell.text = addString(bytes);
        } else if (type == ValueKind::boolean) {
            const QString v = QString::fromUtf8(bytes).trimmed();
            cell.type = CellType::boolean;
            cell.integer = (v == u"1"_s || v.compare(u"true"_s, Qt::CaseInsensitive) == 0) ? 1 : 0;
            cell.number = double(cell.integer);
        } else if (type == ValueKind::error) {
            cell.type = CellType::error;
            cell.text = addString(bytes);
        } else if (type == ValueKind::isoDate) {
            QDateTime when = QDateTime::fromString(QString::fromUtf8(bytes).trimmed(), Qt::ISODateWithMs);
            if (!when.isValid()) {
                cell.type = CellType::text;
                cell.text = addString(bytes);
            } else {
                if (when.timeSpec() == Qt::LocalTime)
                    when.setTimeSpec(Qt::UTC); // the file's wall-clock time, read as it stands
                const QDate start = m_sheet.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
                double serial = double(QDateTime(start, QTime(0, 0), Qt::UTC).msecsTo(when)) / 86400000.0;
                if (!m_sheet.date1904 && serial < 61)
                    serial -= 1; // before the 29 February 1900 that the 1900 system counts
                cell.type = CellType::date;
                cell.number = serial;
                if (!dateShown(serial, m_sheet.date1904)) {
                    cell.type = CellType::text;
                    cell.text = addString(bytes);
                }
            }
        } else {
            if (std::all_of(bytes.begin(), bytes.end(), isSpace))
                return true; // a formula without a cached result
            const auto number = parseNumber(std::string_view(bytes));
            if (!number) {
                cell.type = CellType::text;
                cell.text = addString(bytes);
            } else {
                cell.type = number->integral ? CellType::integer : CellType::real;
                cell.integer = number->integer;
                cell.number = number->number;
                const auto kind
                    = style >= 0 && size_t(style) < m_styles.size() ? FormatKind(m_styles[size_t(style)]) : FormatKind::none;
                // A number past the range of dates and times stays a number.
                if (kind == FormatKind::date && dateShown(cell.number, m_sheet.date1904))
                    cell.type = CellType::date;
                else if (kind == FormatKind::time && timeShown(cell.number))
                    cell.type = CellType::time;
            }
        }
        if (!m_cells.empty()) {
            const Cell &last = m_cells.back();
            if (row < last.row || (row == last.row && column <= last.column))
                m_unordered = true;
        }
        if (m_cells.size() == m_cells.capacity()) // doubling, but never past the limit
            m_cells.reserve(size_t(std::min(std::max<qint64>(qint64(m_cells.capacity()) * 2, 1024), m_budget.limit(Budget::cells))));
        m_cells.push_back(cell);
        return true;
    }

    qint32 addString(const std::string &bytes)
    {
        if (!m_budget.take(Budget::strings))
            return -1;
        m_sheet.strings.push_back(QString::fromUtf8(bytes));
        m_budget.take(Budget::characters, m_sheet.strings.back().size());
        return qint32(m_sheet.strings.size() - 1);
    }

    std::optional<QString> finish()
    {
        if (m_unordered) {
            std::stable_sort(m_cells.begin(), m_cells.end(),
                [](const Cell &a, const Cell &b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
            // A cell written twice: the later one stands.
            std::vector<Cell> unique;
            unique.reserve(m_cells.size());
            for (const Cell &c : m_cells) {
                if (!unique.empty() && unique.back().row == c.row && unique.back().column == c.column)
                    unique.back() = c;
                else
                    unique.push_back(c);
            }
            m_cells.swap(unique);
        }
        const int rows = m_cells.empty() ? 0 : m_cells.back().row + 1;
        m_sheet.m_rowStarts.assign(size_t(rows) + 1, 0);
        int columns = 0;
        size_t at = 0;
        for (int r = 0; r < rows; ++r) {
            m_sheet.m_rowStarts[size_t(r)] = quint32(at);
            while (at < m_cells.size() && m_cells[at].row == r) {
                columns = std::max(columns, m_cells[at].column + 1);
                ++at;
            }
        }
        m_sheet.m_rowStarts[size_t(rows)] = quint32(at);
        m_sheet.m_columnCount = columns;
        m_sheet.m_cells = std::move(m_cells);
        return std::nullopt;
    }

    Sheet &m_sheet;
    std::vector<quint8> m_styles; // FormatKind per cell style
    Budget &m_budget;
    std::vector<Cell> m_cells;
    bool m_unordered = false;
    QString m_part;
    qint64 m_sharedCount = 0;
    std::vector<bool> m_sharedReferred; // by shared string: whether a cell has referred to it yet
};

std::span<const Cell> Sheet::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    const quint32 begin = m_rowStarts[size_t(index)];
    const quint32 end = m_rowStarts[size_t(index) + 1];
    return { m_cells.data() + begin, size_t(end - begin) };
}

const Cell *Sheet::cell(int rowIndex, int column) const
{
    const auto cells = row(rowIndex);
    const auto it = std::lower_bound(cells.begin(), cells.end(), column, [](const Cell &c, int col) { return c.column < col; });
    return it != cells.end() && it->column == column ? &*it : nullptr;
}

QStringView Sheet::string(const Cell &cell) const
{
    if ((cell.type != CellType::text && cell.type != CellType::error) || cell.text < 0 || size_t(cell.text) >= strings.size())
        return {};
    return strings[size_t(cell.text)];
}

QString Sheet::text(const Cell &cell) const
{
    switch (cell.type) {
    case CellType::text:
    case CellType::error: // the stored text itself: the copy shares it
        return cell.text >= 0 && size_t(cell.text) < strings.size() ? strings[size_t(cell.text)] : QString();
    case CellType::integer:
        return QString::number(cell.integer);
    case CellType::real:
        return QString::fromStdString(json::realText(cell.number));
    case CellType::boolean:
        return cell.integer ? u"true"_s : u"false"_s;
    case CellType::date:
        if (!dateShown(cell.number, date1904))
            return QString::fromStdString(json::realText(cell.number));
        return serialToDateTime(cell.number, date1904).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u'Z';
    case CellType::time: {
        if (!timeShown(cell.number))
            return QString::fromStdString(json::realText(cell.number));
        qint64 seconds = std::llround(cell.number * 86400.0);
        const bool negative = seconds < 0;
        seconds = std::abs(seconds);
        return (negative ? u"-"_s : QString())
            + u"%1:%2:%3"_s.arg(seconds / 3600, 2, 10, QChar(u'0'))
                  .arg((seconds / 60) % 60, 2, 10, QChar(u'0'))
                  .arg(seconds % 60, 2, 10, QChar(u'0'));
    }
    }
    return {};
}

QString Sheet::text(int rowIndex, int column) const
{
    const Cell *c = cell(rowIndex, column);
    return c ? text(*c) : QString();
}

QDateTime serialToDateTime(double serial, bool date1904)
{
    if (!(std::abs(serial) < 1e8))
        return {}; // milliseconds past any date (and past qint64)
    // The 1900 system counts a 29 February 1900 that never was: serials below 60 start a day later.
    QDate base = date1904 ? QDate(1904, 1, 1) : (serial < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    const QDateTime start(base, QTime(0, 0), Qt::UTC);
    return start.addMSecs(std::llround(serial * 86400000.0));
}

QString columnName(int column)
{
    QString out;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

int columnIndex(QStringView letters)
{
    int row = 0, column = 0;
    const QString reference = letters.toString() + u'1';
    if (!parseReference(QStringView(reference), row, column))
        return -1;
    return column;
}

namespace {

// Opens the archive and reads the workbook part; a clear message for anything that is no .xlsx.
std::optional<WorkbookInfo> openWorkbook(const QByteArray &file, const Archive &archive, QString *error)
{
    static const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (file.startsWith(ole2)) {
        setError(error, u"Dosya eski Excel 97-2003 (.xls) biçiminde; .xlsx olarak kaydedip yeniden seçin."_s);
        return std::nullopt;
    }
    if (!archive.isOpen()) {
        setError(error, notWorkbookMessage());
        return std::nullopt;
    }
    return readWorkbookInfo(archive, error);
}

} // namespace

QStringList sheetNames(const QByteArray &file, QString *error, const Limits &limits)
{
    Budget budget(limits);
    const Archive archive(file, budget);
    const auto info = openWorkbook(file, archive, error);
    QStringList names;
    if (info) {
        for (const SheetEntry &s : info->sheets)
            names.append(s.name);
    }
    return names;
}

std::optional<Sheet> readSheet(const QByteArray &file, QString *error, const QString &sheetName, const Limits &limits)
{
    Budget budget(limits);
    const Archive archive(file, budget);
    const auto info = openWorkbook(file, archive, error);
    if (!info)
        return std::nullopt;
    if (info->sheets.isEmpty()) {
        setError(error, u"Çalışma kitabında sayfa yok."_s);
        return std::nullopt;
    }
    const SheetEntry *entry = nullptr;
    for (const SheetEntry &s : info->sheets) {
        if (sheetName.isEmpty() || s.name == sheetName) {
            entry = &s;
            break;
        }
    }
    if (!entry) {
        setError(error, u"\"%1\" adlı sayfa bulunamadı."_s.arg(sheetName));
        return std::nullopt;
    }
    const QString part = info->targetOf(entry->relationshipId);
    const zip_int64_t index = part.isEmpty() ? -1 : archive.locate(part);
    if (index < 0) {
        setError(error, u"\"%1\" sayfası dosyada yok."_s.arg(entry->name));
        return std::nullopt;
    }

    QString sharedPart = info->targetOfType(u"/sharedStrings");
    if (sharedPart.isEmpty())
        sharedPart = resolvePath(folderOf(info->workbookPart), u"sharedStrings.xml");
    QString stylesPart = info->targetOfType(u"/styles");
    if (stylesPart.isEmpty())
        stylesPart = resolvePath(folderOf(info->workbookPart), u"styles.xml");

    auto shared = readSharedStrings(archive, sharedPart, error);
    if (!shared)
        return std::nullopt;
    auto styles = readStyleKinds(archive, stylesPart, error);
    if (!styles)
        return std::nullopt;

    Sheet sheet;
    sheet.name = entry->name;
    sheet.date1904 = info->date1904;
    sheet.strings = std::move(*shared);
    RawPart stream(archive, index);
    if (!stream.isOpen()) {
        setError(error, brokenMessage(part, u"açılamadı"_s));
        return std::nullopt;
    }
    SheetBuilder builder(sheet, std::move(*styles), budget);
    builder.setSharedCount(sheet.strings.size());
    builder.setPart(part);
    if (const auto failure = builder.read(stream)) {
        setError(error, *failure);
        return std::nullopt;
    }
    return sheet;
}

std::optional<Sheet> readSheetFile(const QString &path, QString *error, const Limits &limits)
{
    // The archive is held whole while its parts are read: no larger than the parts may grow to.
    const platform::ChosenFile file = platform::readChosenFile(path, limits.bytes);
    if (file.tooLarge) {
        setError(error, u"Dosya çok büyük: %1 sınırını aşıyor."_s.arg(sizeText(limits.bytes)));
        return std::nullopt;
    }
    if (!file.bytes) {
        setError(error, u"Dosya açılamadı: "_s + file.openError);
        return std::nullopt;
    }
    return readSheet(*file.bytes, error, {}, limits);
}

} // namespace xlsx
