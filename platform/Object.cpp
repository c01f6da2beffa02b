/*
 * Keeps a process-wide, mutex-guarded map from class name to CRuntimeClass, which each
 * CRuntimeClass constructor fills, so archives can create objects by name. FromName looks names up
 * there, and a repeated name stops the program.
 */
#include "platform/Object.h"

#include <mutex>
#include <unordered_map>

namespace {

// Classes by name. Filled while static objects are constructed, read from any thread later.
class ClassRegistry {
public:
    static ClassRegistry& Instance() {
        static ClassRegistry registry;
        return registry;
    }

    void Add(const CRuntimeClass& runtime) {
        std::lock_guard lock(m_mutex);
        // The key is a view of the class's own name pointer, so that name must outlive the entry;
        // emplace keeps the first entry on a duplicate.
        if (!m_classes.emplace(runtime.ClassName(), &runtime).second)
            qFatal("Two persistent classes are named %s", runtime.ClassName());
    }

    const CRuntimeClass* Find(std::string_view className) const {
        std::lock_guard lock(m_mutex);
        const auto found = m_classes.find(className);
        return found == m_classes.end() ? nullptr : found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string_view, const CRuntimeClass*> m_classes;
};

} // namespace

CRuntimeClass::CRuntimeClass(const char* className, quint16 schema, Factory factory, const CRuntimeClass* baseClass)
    : m_className(className), m_schema(schema), m_factory(factory), m_baseClass(baseClass) {
    ClassRegistry::Instance().Add(*this);
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    return m_factory ? m_factory() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass& base) const {
    // Walks the base pointers until the null after the root.
    for (const CRuntimeClass* runtime = this; runtime; runtime = runtime->m_baseClass) {
        if (runtime == &base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view className) {
    return ClassRegistry::Instance().Find(className);
}

// CObject has no factory, so CreateObject gives null, and no base, so it ends every chain.
const CRuntimeClass CObject::runtimeClass("CObject", 0xFFFF, nullptr, nullptr);

void CObject::Serialize(CArchive&) {}
