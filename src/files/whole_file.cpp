/*
 * Writes a file all or nothing. The content goes to a hidden temporary file beside the target, is
 * flushed to disk, and only then renamed over the target, so readers see either the old file or
 * the complete new one. Descriptor is a QIODevice writing straight to the temporary's descriptor
 * and keeping the first error number. writeWhole checks that number after the writer, fsync, close
 * and rename, and turns it into a French message through systemReason. writeWholeThrough serves
 * writers that need a path: they fill a scratch file, whose bytes then go through writeWhole.
 */
#include "files/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Straight to the descriptor, so that the first failing write is seen with its cause; a
// buffered file would only fail at its close, after the writer had reported success.
class Descriptor : public QIODevice {
public:
    explicit Descriptor(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int failure() const { return failure_; }
    void fail(int errorNumber)
    {
        // Only the first error is kept, so later failures from fsync or close cannot hide the
        // cause.
        if (failure_ == 0)
            failure_ = errorNumber;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // After one failure, every later write fails at once.
        if (failure_ != 0)
            return -1;
        qint64 done = 0;
        while (done < size) {
            // A partial write moves done forward and the rest is written on the next turn; EINTR
            // retries, and a zero return counts as a full disk.
            const ssize_t n = ::write(fd_, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fail(n < 0 ? errno : ENOSPC);
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int fd_;
    int failure_ = 0;
};

QString failed(const QString& path, const QString& reason)
{
    return QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2.").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString systemReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le quota du disque est atteint");
    case EFBIG:
        return QStringLiteral("le fichier dépasse la taille permise");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé au dossier");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier n'existe pas");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case EIO:
        return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    default:
        // Numbers not listed are shown as they are.
        return QStringLiteral("erreur du système n° %1").arg(errorNumber);
    }
}

bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error)
{
    const auto refuse = [&](const QString& reason) {
        if (error)
            *error = failed(path, reason);
        return false;
    };
    const QFileInfo target(path);
    // A blank path fails before any file is made.
    if (path.trimmed().isEmpty())
        return refuse(QStringLiteral("aucun nom de fichier"));
    if (target.isDir())
        return refuse(systemReason(EISDIR));
    // Hidden, beside the target: the rename stays on one disk and so is atomic.
    QByteArray temporary = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                             + QStringLiteral(".XXXXXX"));
    // mkstemp replaces the six X in temporary itself with a unique suffix, which is why this
    // buffer is later used for the rename and the unlink.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return refuse(systemReason(errno));
    // mkstemp makes the file private; the finished file gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    Descriptor device(fd);
    // A writer that reports success is still refused when any of its writes failed.
    bool whole = writer(device) && device.failure() == 0;
    // fsync before the rename puts the data on disk before the name points to it; it is skipped
    // once something has failed.
    if (whole && ::fsync(fd) != 0)
        device.fail(errno);
    if (::close(fd) != 0)
        device.fail(errno);
    whole = whole && device.failure() == 0;
    // rename replaces an existing target in one step.
    if (whole && ::rename(temporary.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        device.fail(errno);
    if (whole && device.failure() == 0)
        return true;
    // On any failure the temporary is removed and the target left as it was; with no error number,
    // as when the writer returns false on its own, a generic reason is given.
    const int cause = device.failure();
    ::unlink(temporary.constData());
    return refuse(cause != 0 ? systemReason(cause) : QStringLiteral("l'écriture a échoué"));
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // Success needs every byte written.
    return writeWhole(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

bool writeWholeThrough(const QString& path, const std::function<bool(const QString& scratch)>& writer, QString* error)
{
    // The scratch folder and its file are removed when folder goes out of scope.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        if (error)
            *error = failed(path, QStringLiteral("le dossier temporaire n'accepte pas d'écriture"));
        return false;
    }
    const QString scratch = folder.filePath(QStringLiteral("scratch"));
    if (!writer(scratch)) {
        if (error)
            *error = failed(path, QStringLiteral("le dossier temporaire est plein ou n'accepte pas d'écriture"));
        return false;
    }
    QFile written(scratch);
    if (!written.open(QIODevice::ReadOnly)) {
        if (error)
            *error = failed(path, QStringLiteral("le fichier temporaire est illisible"));
        return false;
    }
    // The whole scratch file is read into memory and written like any byte array.
    return writeWhole(path, written.readAll(), error);
}

} // namespace files
