/*
 * Maps type ids to functions that build barcodes, and keeps a separate catalogue of styles
 * describing those types for display. The factory fills its own map on first use, whereas the
 * catalogue gets its built-in styles only when Backends::initialize() runs. That call also adds
 * the QR type to the factory, so the built-in set lacks it until then. The two sides meet in
 * BarcodeStyle::fullId(), whose result is the key that createBarcode() looks up.
 */
#include "gvbarcodefactory.h"

#include "gvbarcodecode39.h"
#include "gvbarcodedatamatrix.h"
#include "gvbarcodepostal.h"
#include "gvbarcodeupc.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>

BarcodeFactory::BarcodeFactory()
{
    // registered directly: registerType would recurse into instance()
    const std::pair<const char *, BarcodeCreateFunction> builtIn[] = {
        {"code39", gvbarcode::BarcodeCode39::create},
        {"code39ext", gvbarcode::BarcodeCode39Ext::create},
        {"upc-a", gvbarcode::BarcodeUpcA::create},
        {"ean-13", gvbarcode::BarcodeEan13::create},
        {"postnet", gvbarcode::BarcodePostnet::create},
        {"postnet-5", gvbarcode::BarcodePostnet5::create},
        {"postnet-9", gvbarcode::BarcodePostnet9::create},
        {"postnet-11", gvbarcode::BarcodePostnet11::create},
        {"cepnet", gvbarcode::BarcodeCepnet::create},
        {"onecode", gvbarcode::BarcodeOnecode::create},
        {"datamatrix", gvbarcode::BarcodeDataMatrix::create},
    };
    // The vector keeps the table order for supportedTypes(); the map alone would lose it, because
    // it sorts by key.
    for (const auto &type : builtIn) {
        m_creators[type.first] = type.second;
        m_types.push_back(type.first);
    }
}

BarcodeFactory &BarcodeFactory::instance()
{
    static BarcodeFactory factory;
    return factory;
}

// Returns null for an unknown id and for an id registered with a null function. The factory keeps
// no pointer to the new object, so the caller has to manage it.
gvbarcode::Barcode *BarcodeFactory::createBarcode(const std::string &typeId)
{
    const auto &creators = instance().m_creators;
    const auto it = creators.find(typeId);
    return (it != creators.end() && it->second) ? it->second() : nullptr;
}

bool BarcodeFactory::isTypeSupported(const std::string &typeId)
{
    return instance().m_creators.count(typeId) != 0;
}

std::vector<std::string> BarcodeFactory::supportedTypes() { return instance().m_types; }

// Registering an id again replaces its function but keeps its place in supportedTypes(), so a
// built-in type can be overridden without being listed twice.
void BarcodeFactory::registerType(const std::string &typeId, BarcodeCreateFunction create)
{
    BarcodeFactory &factory = instance();
    // This test has to come before the assignment below: operator[] inserts the key, after which
    // every id would look known.
    if (!factory.m_creators.count(typeId))
        factory.m_types.push_back(typeId);
    factory.m_creators[typeId] = create;
}

BarcodeStyle::BarcodeStyle(const QString &backendId, const QString &id, const QString &name, bool textCapable,
                           bool textOptional, bool checksumCapable, bool checksumOptional,
                           const QString &exampleData, bool freeLength, int typicalLength)
    : id(id), backendId(backendId), name(name), textCapable(textCapable), textOptional(textOptional),
      checksumCapable(checksumCapable), checksumOptional(checksumOptional), exampleData(exampleData),
      freeLength(freeLength), typicalLength(typicalLength)
{
}

// A style without a backend uses its bare id, such as "code39". With a backend the result is, for
// example, "qrencode::qrcode", which must equal the id given to registerType().
QString BarcodeStyle::fullId() const
{
    return backendId.isEmpty() ? id : backendId + QStringLiteral("::") + id;
}

QString BarcodeStyle::fullName() const
{
    return backendId.isEmpty() ? name : Backends::backendName(backendId) + QStringLiteral(" / ") + name;
}

// For a free-length style, n = 4 gives "0000" and n = 0 still gives "0", so the sample is not
// empty. Other styles ignore n and return their fixed example.
QString BarcodeStyle::exampleDigits(int n) const
{
    return freeLength ? QString(std::max(n, 1), QLatin1Char('0')) : exampleData;
}

// Identity is the pair of ids; names, flags and example data do not take part.
bool BarcodeStyle::operator==(const BarcodeStyle &other) const
{
    return backendId == other.backendId && id == other.id;
}

namespace {

struct Registry
{
    QStringList backends;
    QMap<QString, QString> backendNames;
    QList<BarcodeStyle> styles;
};

// Built on the first call, so registration does not depend on the order in which static objects
// are initialized.
Registry &registry()
{
    static Registry r;
    return r;
}

// Records that the constructor has run. The static accessors read registry() and do not go through
// this object.
Backends *backendsInstance = nullptr;

} // namespace

// The names are translated once, here, so they keep the language active when initialize() ran.
// Order matters: the first style appended to the registry is the one defaultStyle() returns.
Backends::Backends()
{
    registerStyle(QString(), QStringLiteral("code39"), tr("Code 39"), true, true, true, true,
                  QStringLiteral("1234567890"), true, 10);
    registerStyle(QString(), QStringLiteral("code39ext"), tr("Code 39 Extended"), true, true, true, true,
                  QStringLiteral("1234567890"), true, 10);
    registerStyle(QString(), QStringLiteral("upc-a"), tr("UPC-A"), true, true, true, false,
                  QStringLiteral("12345678901"), false, 11);
    registerStyle(QString(), QStringLiteral("ean-13"), tr("EAN-13"), true, true, true, false,
                  QStringLiteral("123456789012"), false, 12);
    // The typical length counts digits without separators: this example has 13 characters but 11
    // digits.
    registerStyle(QString(), QStringLiteral("postnet"), tr("POSTNET (any)"), false, false, true, false,
                  QStringLiteral("12345-6789-12"), false, 11);
    registerStyle(QString(), QStringLiteral("postnet-5"), tr("POSTNET-5 (ZIP only)"), false, false, true, false,
                  QStringLiteral("12345"), false, 5);
    registerStyle(QString(), QStringLiteral("postnet-9"), tr("POSTNET-9 (ZIP+4)"), false, false, true, false,
                  QStringLiteral("12345-6789"), false, 9);
    registerStyle(QString(), QStringLiteral("postnet-11"), tr("POSTNET-11 (DPBC)"), false, false, true, false,
                  QStringLiteral("12345-6789-12"), false, 11);
    registerStyle(QString(), QStringLiteral("cepnet"), tr("CEPNET"), false, false, true, false,
                  QStringLiteral("12345-678"), false, 8);
    registerStyle(QString(), QStringLiteral("onecode"), tr("USPS Intelligent Mail"), false, false, true, false,
                  QStringLiteral("12345678901234567890"), false, 20);
    registerStyle(QString(), QStringLiteral("datamatrix"), tr("IEC16022 (DataMatrix)"), false, false, true, false,
                  QStringLiteral("1234567890AB"), false, 12);

    // A backend type needs three entries: the display name, the factory function under the full
    // id, and a style whose two ids join to that same string.
    registerBackend(QStringLiteral("qrencode"), tr("QREncode"));
    BarcodeFactory::registerType("qrencode::qrcode", gvbarcode::BarcodeQrcode::create);
    registerStyle(QStringLiteral("qrencode"), QStringLiteral("qrcode"), tr("IEC18004 (QRCode)"), false, false, true,
                  false, QStringLiteral("1234567890AB"), false, 12);
}

void Backends::initialize()
{
    if (!backendsInstance)
        backendsInstance = new Backends;
}

QStringList Backends::backendList() { return registry().backends; }

QList<BarcodeStyle> Backends::styleList() { return registry().styles; }

QString Backends::backendName(const QString &backendId) { return registry().backendNames.value(backendId); }

// An unknown pair of ids yields the default style rather than an error, so a caller that cares
// must compare the ids of the result.
BarcodeStyle Backends::style(const QString &backendId, const QString &id)
{
    const QList<BarcodeStyle> &styles = registry().styles;
    for (const BarcodeStyle &s : styles)
        if (s.backendId == backendId && s.id == id)
            return s;
    return defaultStyle();
}

BarcodeStyle Backends::defaultStyle()
{
    const QList<BarcodeStyle> &styles = registry().styles;
    return styles.isEmpty() ? BarcodeStyle() : styles.first();
}

// Registering a backend again changes its name but not its position in the list.
void Backends::registerBackend(const QString &id, const QString &name)
{
    Registry &r = registry();
    if (!r.backends.contains(id))
        r.backends.append(id);
    r.backendNames.insert(id, name);
}

// Appends without looking for duplicates; if two styles share both ids, style() finds the earlier
// one.
void Backends::registerStyle(const QString &backendId, const QString &id, const QString &name, bool textCapable,
                             bool textOptional, bool checksumCapable, bool checksumOptional,
                             const QString &exampleData, bool freeLength, int typicalLength)
{
    registry().styles.append(BarcodeStyle(backendId, id, name, textCapable, textOptional, checksumCapable,
                                          checksumOptional, exampleData, freeLength, typicalLength));
}
