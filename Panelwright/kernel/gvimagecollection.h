#pragma once

// The pictures of a set of shapes by file name, and named byte blocks.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

class CGVDrawShape;

class CGVImageCollection
{
public:
    CGVImageCollection() = default;
    // The image of every picture with a file name, by that name; a later
    // picture of the same name replaces the earlier. Other shapes are left out.
    explicit CGVImageCollection(const QList<CGVDrawShape*>& shapes);

    void InsertImage(const QString& fileName, const QImage& image) { m_mapImages.insert(fileName, image); }
    // A null image for a name not held.
    QImage GetImage(const QString& fileName) const { return m_mapImages.value(fileName); }
    bool ContainsImage(const QString& fileName) const { return m_mapImages.contains(fileName); }
    QStringList ImageNames() const { return m_mapImages.keys(); }

    void InsertData(const QString& name, const QByteArray& data) { m_mapData.insert(name, data); }
    QByteArray GetData(const QString& name) const { return m_mapData.value(name); }
    bool ContainsData(const QString& name) const { return m_mapData.contains(name); }
    QStringList DataNames() const { return m_mapData.keys(); }

private:
    QMap<QString, QImage> m_mapImages;
    QMap<QString, QByteArray> m_mapData;
};

// Multiplies the image's alpha, where its format has one, by alpha / 255,
// alpha clamped to 0..255.
void SetImageAlpha(QImage& image, int alpha);
