#pragma once
#include <QtGlobal>

#include <memory>
#include <string_view>
#include <type_traits>

class CArchive;
class CObject;

// Run-time description of a persistent class: the ASCII name written into archives, its schema, how to create
// an instance by name, and its base. Every instance registers itself under its name when constructed.
class CRuntimeClass {
public:
    using Factory = std::unique_ptr<CObject> (*)();

    CRuntimeClass(const char* className, quint16 schema, Factory factory, const CRuntimeClass* baseClass);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    const char* ClassName() const { return m_className; }
    quint16 Schema() const { return m_schema; }
    const CRuntimeClass* BaseClass() const { return m_baseClass; }

    // Null for a class that cannot be created by name (CObject itself).
    std::unique_ptr<CObject> CreateObject() const;
    bool IsCreatable() const { return m_factory != nullptr; }
    // True for this class and every class derived from `base`.
    bool IsDerivedFrom(const CRuntimeClass& base) const;

    // The registered class of that name, or null.
    static const CRuntimeClass* FromName(std::string_view className);

private:
    const char* m_className;
    quint16 m_schema;
    Factory m_factory;
    const CRuntimeClass* m_baseClass;
};

// Root of every persistent data class: run-time class information and the archive stream of its fields.
class CObject {
public:
    static const CRuntimeClass runtimeClass;

    virtual ~CObject() = default;
    virtual const CRuntimeClass& GetRuntimeClass() const { return runtimeClass; }
    // Writes or reads the object's own fields, depending on the archive's direction. CObject has none.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass& runtime) const { return GetRuntimeClass().IsDerivedFrom(runtime); }
    template <class T> bool IsKindOf() const { return IsKindOf(T::runtimeClass); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// In the class body (it leaves the access public): run-time class information and creation by name.
// The class needs a default constructor, which may be private.
#define DECLARE_SERIAL_CLASS(ClassName)                                                                                \
public:                                                                                                                \
    static const CRuntimeClass runtimeClass;                                                                           \
    const CRuntimeClass& GetRuntimeClass() const override {                                                            \
        return runtimeClass;                                                                                           \
    }                                                                                                                  \
    static std::unique_ptr<CObject> CreateInstance();

// In the class's .cpp file, with the direct base class and the schema written into archives. The class name
// written into archives is the C++ class name. The class registers when that file is linked in: from a static
// library that happens once some code creates the class or names it (a list of it, ReadObject<T>).
#define IMPLEMENT_SERIAL_CLASS(ClassName, BaseName, schemaNumber)                                                      \
    static_assert(std::is_base_of_v<BaseName, ClassName>, #ClassName " must derive from " #BaseName);                  \
    std::unique_ptr<CObject> ClassName::CreateInstance() {                                                             \
        return std::unique_ptr<CObject>(new ClassName);                                                                \
    }                                                                                                                  \
    const CRuntimeClass ClassName::runtimeClass(#ClassName, schemaNumber, &ClassName::CreateInstance,                  \
                                                &BaseName::runtimeClass);
