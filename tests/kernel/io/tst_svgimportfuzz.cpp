/*
 * Loads the SVG fixtures into memory, then in each round picks one at random, damages it and
 * imports and paints the result with a new importer. The damage is done either to the raw bytes,
 * which often breaks the syntax, or to the parsed element tree, which is written out again as
 * well-formed XML and so gets past the parser. One random generator drives every choice, in
 * sequence.
 */
#include "svgtestkit.h"

#include "shapes/controls/gvcontrolshapes.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include "tests/fuzzkit.h"

#include <QtTest/QtTest>

#include <functional>

// Damaged SVG files must import or fail cleanly, never crash or hang.
// GV_FUZZ_ROUNDS sets the number of mutated fixtures imported (default 240).
class tst_SvgImportFuzz : public QObject
{
    Q_OBJECT

private:
    static bool Contains(const QDomNode& outer, QDomNode inner)
    {
        // Starts at inner itself, so a node counts as containing itself.
        for (; !inner.isNull(); inner = inner.parentNode())
            if (inner == outer)
                return true;
        return false;
    }

    static int rounds() { return FuzzKit::Rounds(240); }

    // Bytes changed, cut, repeated or dropped.
    static QByteArray mutateBytes(QByteArray bytes, QRandomGenerator& rng)
    {
        const int edits = 1 + int(rng.bounded(4));
        // An earlier cut can leave nothing, and an empty array has no position to pick.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = int(rng.bounded(bytes.size()));
            switch (rng.bounded(4)) {
            case 0:
                bytes[at] = char(rng.bounded(256));
                break;
            case 1:
                bytes.truncate(at);
                break;
            case 2:
                // Repeats up to 63 bytes in place, clipped at the end: "abcdef" with at 2 and
                // length 3 becomes "abcdecdef".
                bytes.insert(at, bytes.mid(at, int(rng.bounded(64))));
                break;
            default:
                bytes.remove(at, int(rng.bounded(8)) + 1);
            }
        }
        return bytes;
    }

    // Elements duplicated, nested, dropped or moved; attribute values and
    // references swapped for hostile ones.
    static QByteArray mutateXml(const QByteArray& bytes, QRandomGenerator& rng)
    {
        QDomDocument doc;
        // A fixture that does not parse is returned unchanged.
        if (!doc.setContent(bytes))
            return bytes;
        QList<QDomElement> all;
        std::function<void(QDomElement)> collect = [&](QDomElement e) {
            all << e;
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                collect(c);
        };
        // The list is filled once, root first. Later clones are not added and removed elements
        // stay in it, so an edit may hit a detached element.
        collect(doc.documentElement());
        static const char* const values[] = { "1e308", "-1e308", "NaN", "", "url(#a)", "#a", "100%", "inherit", "none",
                                              "rotate(", "matrix(1 2 3 4 5 6", "M0 0Z5", "rgb(1,", "0,0 1e300,2",
                                              "data:image/png;base64,AAAA", "../../etc/passwd", "-", "1,,,2" };
        static const char* const names[] = { "id", "xlink:href", "fill", "stroke", "transform", "d", "points", "x", "width",
                                             "viewBox", "clip-path", "style", "offset", "r", "stroke-dasharray",
                                             "marker-end", "font-size", "text-anchor" };
        const int edits = 1 + int(rng.bounded(5));
        for (int k = 0; k < edits && all.size() > 1; ++k) {
            QDomElement e = all[int(rng.bounded(all.size()))];
            QDomElement other = all[int(rng.bounded(all.size()))];
            switch (rng.bounded(5)) {
            case 0:
                e.setAttribute(QLatin1String(names[rng.bounded(int(std::size(names)))]),
                               QLatin1String(values[rng.bounded(int(std::size(values)))]));
                break;
            case 1:
                // A copy beside the root would give the document two top-level elements. For a
                // detached element the parent is null and the call does nothing.
                if (e != doc.documentElement())
                    e.parentNode().insertAfter(e.cloneNode(true), e);
                break;
            case 2:
                // appendChild moves other from its old place. Contains rejects other being e or an
                // ancestor of e, which would tie the tree into a loop.
                if (other != doc.documentElement() && !Contains(other, e))
                    e.appendChild(other);
                break;
            case 3:
                if (e != doc.documentElement())
                    e.parentNode().removeChild(e);
                break;
            default:
                // Links two random elements by reference. When other is e or lies inside it, the
                // reference leads back to its own container.
                e.setAttribute(QStringLiteral("id"), QStringLiteral("a"));
                other.setAttribute(QStringLiteral("xlink:href"), QStringLiteral("#a"));
            }
        }
        return doc.toByteArray();
    }

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void fuzz()
    {
        const QDir dir(QStringLiteral(GV_TEST_DATA_DIR "/svg"));
        const QStringList files = dir.entryList({ QStringLiteral("*.svg") });
        QVERIFY(!files.isEmpty());
        // The fixed seed makes a failing round repeatable while the fixtures and mutators stay the
        // same.
        QRandomGenerator rng(20261218);
        QList<QByteArray> seeds;
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            seeds << f.readAll();
        }
        int imported = 0, refused = 0;
        for (int i = 0; i < rounds(); ++i) {
            const QByteArray& seed = seeds[int(rng.bounded(seeds.size()))];
            // Both mutators leave the seed intact, so damage does not build up over rounds.
            const QByteArray input = rng.bounded(2) ? mutateXml(seed, rng) : mutateBytes(seed, rng);
            SvgImport imp;
            (imp.text(input) ? imported : refused)++;
            // Painting also runs after a refused import.
            imp.paint(80, 60);
        }
        // The counts are only reported; no ratio is required.
        qInfo("fuzz: %d imported, %d refused", imported, refused);
    }
};

QTEST_MAIN(tst_SvgImportFuzz)
#include "tst_svgimportfuzz.moc"
