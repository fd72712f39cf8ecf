#pragma once
// UDataBase: the base of every configuration-table row.
//
// The parser fills a new row cell by cell (columns declared by the row class, see UDataRowClass),
// then calls InitValues() once; a row class converts its raw-text columns there and publishes the
// texts that look-ups by column name compare (Find, CheckProperty) with AddValue. InitValues may
// throw: the whole table is then dropped with an error log.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // Column texts published for look-ups by column name: one flat list per row (a row publishes a
    // few dozen texts, so a scan beats hashing, and the row makes one allocation for its keys
    // instead of one per text). Keys are column names kept once per process.
    class ValueMap {
    public:
        using value_type = std::pair<std::string_view, std::string>;
        using iterator = std::vector<value_type>::iterator;
        using const_iterator = std::vector<value_type>::const_iterator;

        iterator find(std::string_view key);
        const_iterator find(std::string_view key) const;
        bool contains(std::string_view key) const { return find(key) != end(); }
        // The text under key, made empty when missing.
        std::string& operator[](std::string_view key);
        // Stores value under key, replacing an earlier text.
        void Set(std::string_view key, std::string value);
        iterator begin() { return items_.begin(); }
        iterator end() { return items_.end(); }
        const_iterator begin() const { return items_.begin(); }
        const_iterator end() const { return items_.end(); }
        size_t size() const { return items_.size(); }
        bool empty() const { return items_.empty(); }

    private:
        std::vector<value_type> items_;
    };

    // Column texts published for look-ups by column name.
    ValueMap Values;
    int id = 0;
    std::string name;
    // The name of a row-kind member, read by the row-kind look-up of the game data.
    std::string dataType;

    virtual void InitValues() = 0;

    // Stores value under key, replacing an earlier text.
    void AddValue(std::string_view key, std::string value);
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
