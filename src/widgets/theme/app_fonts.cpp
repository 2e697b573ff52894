#include "widgets/theme/app_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QResource>

namespace AppFonts {

namespace {

// The files of one typeface name each weight as a family of its own ("Outfit
// Medium", "Outfit SemiBold"), and the bold one as the bold style of the
// regular family. A typeface is therefore kept as weight -> registered family.
struct RegisteredFace {
    QString fallback;
    QMap<int, QString> familyByWeight;
};

RegisteredFace& outfitFace()
{
    static RegisteredFace face{QStringLiteral("Outfit"), {}};
    return face;
}

RegisteredFace& spaceGroteskFace()
{
    static RegisteredFace face{QStringLiteral("Space Grotesk"), {}};
    return face;
}

void registerTypeface(RegisteredFace& face, const QString& folder)
{
    static const QRegularExpression weightInName(QStringLiteral("-(\\d{3})-normal\\.ttf$"));
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        // The fonts are compiled in uncompressed: read in place, not copied.
        const QResource resource(dir.filePath(file));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                : resource.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        const QRegularExpressionMatch match = weightInName.match(file);
        if (id < 0 || !match.hasMatch())
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            face.familyByWeight.insert(match.captured(1).toInt(), families.first());
    }
}

QString regularFamily(const RegisteredFace& face) { return face.familyByWeight.value(400, face.fallback); }

QFont fontOf(const RegisteredFace& face, int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    if (face.familyByWeight.isEmpty()) {
        font.setFamily(face.fallback);
        font.setWeight(weight);
        return font;
    }
    // The registered weight nearest to the one asked for.
    int nearest = face.familyByWeight.firstKey();
    for (int available : face.familyByWeight.keys()) {
        if (qAbs(available - int(weight)) < qAbs(nearest - int(weight)))
            nearest = available;
    }
    font.setFamily(face.familyByWeight.value(nearest));
    // Families named after their weight hold one regular style; the bold
    // weight is the bold style of the regular family.
    font.setWeight(nearest == 700 ? QFont::Bold : QFont::Normal);
    return font;
}

QFont monospaceFont(int pixelSize)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

// The fonts made so far, by face, size and weight: painting a card asks for
// the same few fonts thousands of times.
QHash<quint32, QFont>& madeFonts()
{
    static QHash<quint32, QFont> fonts;
    return fonts;
}

} // namespace

void load()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    registerTypeface(outfitFace(), QStringLiteral(":/fonts/outfit"));
    registerTypeface(spaceGroteskFace(), QStringLiteral(":/fonts/space-grotesk"));
    madeFonts().clear();   // any made before stood in with the system's faces
}

QFont font(TextRole role) { return font(fontStyleOf(role)); }

QFont font(const FontStyle& style)
{
    const quint32 key = (quint32(style.face) << 24) | (quint32(style.weight) << 12) | quint32(style.pixelSize & 0xFFF);
    QHash<quint32, QFont>& fonts = madeFonts();
    if (const auto made = fonts.constFind(key); made != fonts.cend())
        return *made;
    QFont made;
    switch (style.face) {
    case Typeface::outfit: made = fontOf(outfitFace(), style.pixelSize, style.weight); break;
    case Typeface::spaceGrotesk: made = fontOf(spaceGroteskFace(), style.pixelSize, style.weight); break;
    case Typeface::monospace:
        made = monospaceFont(style.pixelSize);
        if (style.weight != QFont::Normal)
            made.setWeight(style.weight);
        break;
    }
    fonts.insert(key, made);
    return made;
}

QString outfit() { return regularFamily(outfitFace()); }
QString spaceGrotesk() { return regularFamily(spaceGroteskFace()); }

QFont outfit(int pixelSize, QFont::Weight weight) { return fontOf(outfitFace(), pixelSize, weight); }
QFont spaceGrotesk(int pixelSize, QFont::Weight weight) { return fontOf(spaceGroteskFace(), pixelSize, weight); }

} // namespace AppFonts
