#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

using namespace Qt::StringLiterals;

namespace servis {

class StandInService;

// The update source of the self-updater on the stand-in: a package at one address (HEAD gives its
// stamp headers, GET the bytes) and its detached signature at the same address + ".sig".
// The address lies outside "/api"; the stand-in logs its requests as "!" + path.
class UpdateSource {
public:
    explicit UpdateSource(StandInService &service, const QString &path = u"/guncelleme/Vorl.zip"_s);

    QString path() const;
    QString address() const; // the package's full address
    QString logPath() const; // the path under which the stand-in logs the package's requests

    void setPackage(const QByteArray &zip, const QByteArray &signature);
    // Empty: the header is left out.
    void setLastModified(const QByteArray &value);
    void setEtag(const QByteArray &value);
    // The status of the package's HEAD and GET answers (200 by default).
    void setStatus(int status);
    // The status of the package's GET answers alone (the download; HEAD keeps setStatus's).
    void setDownloadStatus(int status);
    void setSignatureStatus(int status);

private:
    struct State;
    StandInService &m_service;
    QString m_path;
    std::shared_ptr<State> m_state;
};

} // namespace servis
