/*
 * Declares the lookup from type id to barcode constructor and the catalogue of styles that
 * describes those types. A style picked from Backends leads to a barcode by passing its fullId(),
 * converted to std::string, to BarcodeFactory::createBarcode(). Both classes are used through
 * static methods and have private constructors.
 */
#ifndef GVBARCODEFACTORY_H
#define GVBARCODEFACTORY_H

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace gvbarcode {
// A forward declaration is enough because only pointers to the class are used here.
class Barcode;
}

using BarcodeCreateFunction = gvbarcode::Barcode *(*)();

// Creates barcodes by type id; the built-in types are registered at first use.
class BarcodeFactory
{
public:
    static gvbarcode::Barcode *createBarcode(const std::string &typeId);
    static bool isTypeSupported(const std::string &typeId);
    static std::vector<std::string> supportedTypes();
    static void registerType(const std::string &typeId, BarcodeCreateFunction create);

private:
    BarcodeFactory();
    static BarcodeFactory &instance();

    std::map<std::string, BarcodeCreateFunction> m_creators;
    // Holds the ids in registration order, each once; registerType() must keep it in step with the
    // map.
    std::vector<std::string> m_types;
};

// One selectable barcode style; its full id is the factory type id.
class BarcodeStyle
{
public:
    // Leaves the ids empty and the flags false; defaultStyle() returns such a style when none is
    // registered.
    BarcodeStyle() = default;
    BarcodeStyle(const QString &backendId, const QString &id, const QString &name, bool textCapable,
                 bool textOptional, bool checksumCapable, bool checksumOptional, const QString &exampleData,
                 bool freeLength, int typicalLength);

    QString fullId() const;
    QString fullName() const;
    QString exampleDigits(int n) const;

    bool operator==(const BarcodeStyle &other) const;
    bool operator!=(const BarcodeStyle &other) const { return !(*this == other); }

    QString id;
    QString backendId;
    QString name;
    bool textCapable = false;
    bool textOptional = false;
    bool checksumCapable = false;
    // Capable without optional describes a checksum that cannot be turned off, as for UPC-A; Code
    // 39 sets both flags.
    bool checksumOptional = false;
    QString exampleData;
    // Decides whether exampleDigits() honours the requested length or returns exampleData.
    bool freeLength = false;
    int typicalLength = 0;
};

// The styles a user could choose from, and the optional encoder backends.
class Backends : public QObject
{
    Q_OBJECT

public:
    // Call this before reading the lists; further calls do nothing.
    static void initialize();

    static QStringList backendList();
    static QList<BarcodeStyle> styleList();
    static QString backendName(const QString &backendId);
    static BarcodeStyle style(const QString &backendId, const QString &id);
    static BarcodeStyle defaultStyle();

    static void registerBackend(const QString &id, const QString &name);
    static void registerStyle(const QString &backendId, const QString &id, const QString &name, bool textCapable,
                              bool textOptional, bool checksumCapable, bool checksumOptional,
                              const QString &exampleData, bool freeLength, int typicalLength);

private:
    Backends();
};

#endif // GVBARCODEFACTORY_H
