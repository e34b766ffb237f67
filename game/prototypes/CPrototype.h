// The common part of every immutable game definition read from the prototype
// files: kind, name, localisation keys and the id that save games store.
#pragma once

#include <string>
#include <utility>

namespace Korvath::Prototypes {

class CPrototype {
public:
    // The kinds as save games and the level file store them; 3 is unused.
    enum Kind : int {
        KindUnit = 0,
        KindWeapon = 1,
        KindCity = 2,
        KindTerrain = 4,
        KindBridge = 5
    };

    virtual ~CPrototype() = default;
    CPrototype(const CPrototype&) = delete;
    CPrototype& operator=(const CPrototype&) = delete;

    int GetKind() const { return m_kind; }
    const std::wstring& GetNameTextId() const { return m_nameTextId; }
    const std::wstring& GetDescriptionTextId() const { return m_descriptionTextId; }
    const std::string& GetName() const { return m_name; }
    // Units and weapons only; empty for the other kinds.
    const std::wstring& GetTypeTextId() const { return m_typeTextId; }
    // Units only.
    const std::wstring& GetArmorTypeTextId() const { return m_armorTypeTextId; }
    // The place in load order: units first, then weapons, city types,
    // bridges and terrains.
    int GetId() const { return m_id; }

    // A localisation key: the prefix followed by the name, one wide
    // character per byte.
    static std::wstring MakeTextId(const char* prefix, const std::string& name);

    // Ids start again at 0; the database does this when it is created anew.
    static void ResetIdCounter();

protected:
    explicit CPrototype(int kind)
        : m_kind(kind)
    {}

    // Sets the name, its two keys (prefix + "NAME_" / "DESCRIPTION_" + name)
    // and draws the next id.
    void SetIdentity(const std::string& name, const char* keyPrefix);
    void SetTypeTextId(std::wstring key) { m_typeTextId = std::move(key); }
    void SetArmorTypeTextId(std::wstring key) { m_armorTypeTextId = std::move(key); }

private:
    int m_kind;
    std::wstring m_nameTextId;
    std::wstring m_descriptionTextId;
    std::string m_name;
    std::wstring m_typeTextId;
    std::wstring m_armorTypeTextId;
    int m_id = -1;
};

} // namespace Korvath::Prototypes
