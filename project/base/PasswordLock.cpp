#include "project/base/PasswordLock.h"

#include "platform/Archive.h"

bool PasswordLock::SetPassword(const QString& password, PasswordVerifier::Maker makeVerifier) {
    if (!IsProtected())
        return true;
    const std::optional<PasswordVerifier::Block> verifier =
        PasswordVerifier::MakeShowingFailure(password, makeVerifier);
    if (!verifier)
        return false;
    m_verifier = *verifier;
    if (m_known == Known::AfterSetOrCheck)
        m_password = password;
    return true;
}

bool PasswordLock::CheckPassword(const QString& password) {
    if (!IsProtected())
        return true;
    if (!PasswordVerifier::TestShowingFailure(password, m_verifier))
        return false;
    m_password = password;
    return true;
}

void PasswordLock::StoreLock(CArchive& ar) const {
    ar.WriteInt32(m_protected);
    if (IsProtected())
        ar.Write(m_verifier.data(), qsizetype(m_verifier.size()));
}

void PasswordLock::LoadLock(CArchive& ar) {
    m_protected = ar.ReadInt32();
    if (IsProtected())
        ar.Read(m_verifier.data(), qsizetype(m_verifier.size()));
}

void PasswordLock::SetProtection(const QString& password, const PasswordVerifier::Block& verifier) {
    m_protected = 1;
    m_password = password;
    m_verifier = verifier;
}

void PasswordLock::ClearProtection() {
    m_protected = 0;
    m_password.clear();
    m_verifier.fill(0);
}
