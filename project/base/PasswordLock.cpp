/*
 * Keeps a lock's flag, verifier and known password consistent. SetPassword and CheckPassword act
 * only while the flag is 1, and the archive methods handle the flag before the verifier.
 * PasswordLockChange makes its verifier first, so that ApplyTo replaces the whole lock with no
 * step that can fail.
 */
#include "project/base/PasswordLock.h"

#include "platform/Archive.h"

bool PasswordLock::SetPassword(const QString& password, PasswordVerifier::Maker makeVerifier) {
    // An unlocked object accepts any password and stores nothing.
    if (!IsProtected())
        return true;
    const std::optional<PasswordVerifier::Block> verifier =
        PasswordVerifier::MakeShowingFailure(password, makeVerifier);
    if (!verifier)
        return false;
    m_verifier = *verifier;
    // Only a lock built with AfterSetOrCheck learns the password here; otherwise only
    // CheckPassword records it.
    if (m_known == Known::AfterSetOrCheck)
        m_password = password;
    return true;
}

bool PasswordLock::CheckPassword(const QString& password) {
    if (!IsProtected())
        return true;
    if (!PasswordVerifier::TestShowingFailure(password, m_verifier))
        return false;
    // Kept only after the verifier has accepted it.
    m_password = password;
    return true;
}

void PasswordLock::StoreLock(CArchive& ar) const {
    ar.WriteInt32(m_protected);
    // The verifier's 16 bytes follow the flag only when locked, so LoadLock must read with the
    // same order and condition.
    if (IsProtected())
        ar.Write(m_verifier.data(), qsizetype(m_verifier.size()));
}

void PasswordLock::LoadLock(CArchive& ar) {
    m_protected = ar.ReadInt32();
    // An unlocked load leaves the verifier already in memory untouched.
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

std::optional<PasswordLockChange> PasswordLockChange::Prepare(bool protect, const QString& password,
                                                             PasswordVerifier::Maker makeVerifier) {
    PasswordLockChange change;
    change.m_protect = protect;
    // Removing protection needs no verifier, so that path never fails.
    if (protect) {
        const std::optional<PasswordVerifier::Block> verifier = PasswordVerifier::MakeShowingFailure(password, makeVerifier);
        if (!verifier)
            return std::nullopt;
        change.m_password = password;
        change.m_verifier = *verifier;
    }
    return change;
}

void PasswordLockChange::ApplyTo(PasswordLock& lock) const {
    if (m_protect)
        lock.SetProtection(m_password, m_verifier);
    else
        lock.ClearProtection();
}
