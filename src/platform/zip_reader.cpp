/*
 * Wraps libzip for read-only access to one archive. The constructor opens it once and keeps either
 * the handle or the error text. Every query checks the handle first, so a reader that failed to
 * open answers with no entries, no index, no size, or the stored error. read() streams an entry in
 * 16 KiB chunks and stops at a byte cap.
 */
#include "platform/zip_reader.h"

#include <QFile>

#include <zip.h>

#include <limits>

namespace {

QString errorText(int code)
{
    // The message is copied into a QString before zip_error_fini releases the error it came from.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipReader::ZipReader(const QString& path, Check check)
{
    int code = 0;
    // ZIP_RDONLY keeps libzip from ever writing the archive; ZIP_CHECKCONS is added only for
    // Check::consistency.
    const int flags = ZIP_RDONLY | (check == Check::consistency ? ZIP_CHECKCONS : 0);
    m_archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!m_archive)
        m_error = errorText(code);
}

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

qint64 ZipReader::entryCount() const { return m_archive ? zip_get_num_entries(m_archive, 0) : 0; }

QString ZipReader::entryName(qint64 index) const
{
    const char* name = m_archive ? zip_get_name(m_archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

std::optional<qint64> ZipReader::indexOf(const QString& name) const
{
    if (!m_archive)
        return std::nullopt;
    const zip_int64_t index = zip_name_locate(m_archive, name.toUtf8().constData(), 0);
    return index >= 0 ? std::optional<qint64>(index) : std::nullopt;
}

std::optional<qint64> ZipReader::declaredSize(qint64 index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!m_archive || zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    // A declared size beyond qint64's range is clamped to its maximum rather than wrapping to a
    // negative value.
    return qint64(qMin<zip_uint64_t>(stat.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
}

Result<QByteArray> ZipReader::read(qint64 index, qint64 maxBytes) const
{
    using Outcome = Result<QByteArray>;
    if (!m_archive)
        return Outcome::failure(m_error);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0)
        return Outcome::failure(QString::fromUtf8(zip_strerror(m_archive)));
    const QString tooLarge = QStringLiteral("the entry holds more than %1 bytes").arg(maxBytes);
    // Rejects early on the declared size, but the loop below still counts the bytes actually read.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxBytes))
        return Outcome::failure(tooLarge);

    zip_file_t* file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return Outcome::failure(QString::fromUtf8(zip_strerror(m_archive)));
    QByteArray bytes;
    char chunk[16 * 1024];
    QString failure;
    for (;;) {
        const zip_int64_t count = zip_fread(file, chunk, sizeof chunk);
        if (count < 0) {
            failure = QString::fromUtf8(zip_file_strerror(file));
            break;
        }
        if (count == 0)
            break;
        // For example, with maxBytes 20000 the first 16384-byte chunk is kept, and the second
        // would make 32768, so the read fails.
        if (bytes.size() + count > maxBytes) {
            failure = tooLarge;
            break;
        }
        bytes.append(chunk, qsizetype(count));
    }
    // Reached on every exit from the loop, failures included, so the entry is always closed.
    zip_fclose(file);
    return failure.isEmpty() ? Outcome::success(bytes) : Outcome::failure(failure);
}
