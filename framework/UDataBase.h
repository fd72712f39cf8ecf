#pragma once
// UDataBase: the base of every configuration-table row.
//
// The parser fills a new row cell by cell (columns declared by the row class, see UDataRowClass),
// then calls InitValues() once; a row class converts its raw-text columns there and publishes the
// texts that look-ups by column name compare (Find, CheckProperty) with AddValue. InitValues may
// throw: the whole table is then dropped with an error log.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class UDataValueStore;

class UDataBase {
public:
    virtual ~UDataBase() = default;

    // The two column names the framework itself knows.
    static constexpr const char* id_物品ID = "id";
    static constexpr const char* name_名称 = "name";

    // Hash for look-ups by std::string_view without making a std::string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Equality of two short texts (column names) without a library call: the loaders compare a
    // name per cell, where the call would cost more than the compare.
    static bool SameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        size_t n = a.size();
        if (n < 8) {
            if (n >= 4) {  // the first four and the last four, overlapping
                uint32_t x0, y0, x1, y1;
                std::memcpy(&x0, p, 4);
                std::memcpy(&y0, q, 4);
                std::memcpy(&x1, p + n - 4, 4);
                std::memcpy(&y1, q + n - 4, 4);
                return ((x0 ^ y0) | (x1 ^ y1)) == 0;
            }
            return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
        }
        uint64_t x, y;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, p + n - 8, 8);  // the last eight, overlapping the loop's last block
        std::memcpy(&y, q + n - 8, 8);
        return x == y;
    }

    // Column texts published for look-ups by column name, in the order first published. The
    // keys (column names) are kept once per process; the entries and texts live in a store that
    // the rows of one table share (ShareStore, done by the parser), so a row makes no allocation
    // of its own for them. A row made outside a table gets a store of its own on its first text.
    // A found entry stays valid until the row publishes again or dies.
    class ValueMap {
    public:
        struct value_type {
            std::string_view first;   // the column name
            std::string_view second;  // the text
        };
        using iterator = const value_type*;
        using const_iterator = const value_type*;

        ValueMap() = default;
        ValueMap(const ValueMap& other);  // a copy has a store of its own
        ValueMap& operator=(const ValueMap& other);
        ValueMap(ValueMap&& other) noexcept;
        ValueMap& operator=(ValueMap&& other) noexcept;
        ~ValueMap();

        const_iterator find(std::string_view key) const;
        bool contains(std::string_view key) const { return find(key) != end(); }
        // Stores value under key, replacing an earlier text.
        void Set(std::string_view key, std::string_view value);
        const_iterator begin() const { return items_; }
        const_iterator end() const { return items_ + count_; }
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }

        // Puts this row's texts into a table's store; only before its first text.
        void ShareStore(const std::shared_ptr<UDataValueStore>& store);
        static std::shared_ptr<UDataValueStore> NewStore();

    private:
        // Set's cases beyond the next key of the row before, in room the row has.
        void SetOther(std::string_view key, std::string_view value);
        // Adds a new key (interned) with its text.
        void Append(UDataValueStore& store, std::string_view key, std::string_view value);

        std::shared_ptr<UDataValueStore> store_;
        value_type* items_ = nullptr;
        uint32_t count_ = 0;
        uint32_t capacity_ = 0;
    };

    // Column texts published for look-ups by column name.
    ValueMap Values;
    int id = 0;
    std::string name;
    // The name of a row-kind member, read by the row-kind look-up of the game data.
    std::string dataType;

    virtual void InitValues() = 0;

    // Stores value under key, replacing an earlier text.
    void AddValue(std::string_view key, std::string_view value);
    void AddValue(std::string_view key, const char* value);
    void AddValue(std::string_view key, int value);
    void AddValue(std::string_view key, float value);
    void AddValue(std::string_view key, bool value);  // "True" / "False"
    // True when Values holds propertyName with exactly this text (case-sensitive).
    bool CheckProperty(std::string_view propertyName, std::string_view value) const;

    // Splits at every ',' and reads each piece as an int (white space and a sign allowed); a piece
    // that does not read is 0. One element per piece: "" gives {0}, "3,,5" gives {3, 0, 5}.
    static std::vector<int> ParseToIntArray(std::string_view data);
};
