#pragma once
#include "project/base/PasswordVerifier.h"

#include <QString>
#include <QtGlobal>
#include <optional>

class CArchive;

// The password lock of a program unit or a user instruction: the protection flag (1 locks) and, when locked, the
// verifier of the password. The password itself is known in memory only, once accepted.
class PasswordLock {
public:
    // Whether setting a password makes it the one known in memory, besides a successful check.
    enum class Known { AfterCheck, AfterSetOrCheck };

    explicit PasswordLock(Known known) : m_known(known) {}

    qint32 GetProtected() const { return m_protected; }
    void SetProtected(qint32 flag) { m_protected = flag; }
    bool IsProtected() const { return m_protected == 1; }
    const QString& GetPassword() const { return m_password; }
    const PasswordVerifier::Block& GetVerifier() const { return m_verifier; }

    // When locked, stores the verifier of the password. False, with the lock unchanged, when the cipher fails
    // (shown as "EncryptException"); `makeVerifier` is the cipher step.
    bool SetPassword(const QString& password, PasswordVerifier::Maker makeVerifier = &PasswordVerifier::Make);
    // True when not locked, or when the password opens the lock; it is then the password known in memory.
    bool CheckPassword(const QString& password);
    // Locks with a password whose verifier was made beforehand, so nothing changes when making it fails.
    void SetProtection(const QString& password, const PasswordVerifier::Block& verifier);
    // No lock, no password, a zero verifier.
    void ClearProtection();

    // The flag and, when locked, the verifier, as the files hold them.
    void StoreLock(CArchive& ar) const;
    void LoadLock(CArchive& ar);

private:
    Known m_known;
    QString m_password;
    PasswordVerifier::Block m_verifier{};
    qint32 m_protected = 0;
};

// The lock a dialog's entries ask for, its verifier made before anything changes, so that a failing cipher leaves
// the locked object as it was.
class PasswordLockChange {
public:
    // Empty, after the failure was shown, when protection is asked for and its verifier cannot be made.
    static std::optional<PasswordLockChange> Prepare(bool protect, const QString& password,
                                                     PasswordVerifier::Maker makeVerifier);
    void ApplyTo(PasswordLock& lock) const;

private:
    bool m_protect = false;
    QString m_password;
    PasswordVerifier::Block m_verifier{};
};
