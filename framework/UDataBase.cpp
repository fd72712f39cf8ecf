#include "framework/UDataBase.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "framework/UNumberText.h"

namespace {

struct Name {
    std::string text;
    uint32_t number;  // dense, from 0: the place of the key in a store's index
};

// Column names, each kept once for the process. The texts are never freed, so a key taken on one
// thread stays valid on every other.
const Name& Intern(std::string_view key) {
    // Row classes publish their columns by literal: a small table by the text's address answers
    // those without hashing or locking (the text is still compared, as the address may be a
    // temporary's).
    struct Slot {
        const char* at = nullptr;
        const Name* name = nullptr;
    };
    thread_local Slot recent[256];
    Slot& slot = recent[(reinterpret_cast<uintptr_t>(key.data()) >> 3) & 255];
    if (slot.name && slot.at == key.data() && UDataBase::SameText(slot.name->text, key)) return *slot.name;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    static std::mutex mutex;
    static auto* names = new std::unordered_map<std::string_view, const Name*, Hash, std::equal_to<>>();
    const Name* name = nullptr;
    {
        std::lock_guard lock(mutex);
        auto it = names->find(key);
        if (it == names->end()) {
            auto* made = new Name{std::string(key), uint32_t(names->size())};
            it = names->emplace(std::string_view(made->text), made).first;
        }
        name = it->second;
    }
    slot = {key.data(), name};
    return *name;
}

// Copies 1 to 16 bytes: two copies of a fixed size that overlap when n is not a power of two.
inline void CopyShort(char* out, const char* in, size_t n) {
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, in, 8);
        std::memcpy(&b, in + n - 8, 8);
        std::memcpy(out, &a, 8);
        std::memcpy(out + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, in, 4);
        std::memcpy(&b, in + n - 4, 4);
        std::memcpy(out, &a, 4);
        std::memcpy(out + n - 4, &b, 4);
    } else {
        out[0] = in[0];
        out[n / 2] = in[n / 2];
        out[n - 1] = in[n - 1];
    }
}

}  // namespace

// The entries and texts of the rows that share it, in chunks that never move (a found entry and
// its text stay where they are); a row that outgrows its room moves to new room, the old stays
// unused. `open` is the one row being built. Rows of a table mostly publish the same keys in the
// same order: while the open row does so, a key equal to the previous row's key at the same
// place is known to be new to the row (the previous row's keys are distinct) without a look-up.
// Once it leaves that order, `slots` indexes its keys by key number, so an earlier text of a key
// is found without a scan.
class UDataValueStore {
public:
    using Item = UDataBase::ValueMap::value_type;
    static_assert(std::is_trivially_copyable_v<Item> && std::is_trivially_destructible_v<Item>);

    Item* Entries(uint32_t n) {
        if (n > entriesLeft_) {
            size_t size = std::max<size_t>(n, entryChunk_);
            entryChunk_ = std::min<size_t>(entryChunk_ * 2, 1024);
            // Room only: an entry is made when it is written (pairs of views need no clearing).
            entryChunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size * sizeof(Item)));
            entryAt_ = reinterpret_cast<Item*>(entryChunks_.back().get());
            entriesLeft_ = size;
        }
        Item* out = entryAt_;
        entryAt_ += n;
        entriesLeft_ -= n;
        return out;
    }

    std::string_view Text(std::string_view text) {
        if (text.empty()) return {};
        if (text.size() > textLeft_) NewTextChunk(text.size());
        char* out = textAt_;
        if (text.size() <= 16) {
            CopyShort(out, text.data(), text.size());  // most texts: without a library call
        } else {
            std::memcpy(out, text.data(), text.size());
        }
        textAt_ += text.size();
        textLeft_ -= text.size();
        return {out, text.size()};
    }

    struct Mark {
        uint32_t generation = 0;
        uint32_t index = 0;
    };
    // An interned key.
    struct Key {
        const char* text = nullptr;
        uint32_t size = 0;
        uint32_t number = 0;
    };
    const UDataBase::ValueMap* open = nullptr;
    uint32_t generation = 0;
    std::vector<Mark> slots;  // by key number, for the open row once it left the previous row's order
    uint32_t rowSize = 4;     // the most entries a row of this store took: the room a new row gets
    // The open row's keys in order, then the rest of the previous row's.
    std::vector<Key> sequence;
    uint32_t openLength = 0;      // keys of the open row in `sequence`
    uint32_t previousLength = 0;  // keys of the row opened before it
    bool following = false;       // the open row's keys so far are the previous row's first ones

    // The open row's next key when the row before has `key` at that place (so it is new to the
    // open row), while the open row still follows the row before; else null.
    const Key* Followed(uint32_t count, std::string_view key) const {
        if (!following || count >= previousLength) return nullptr;
        const Key& next = sequence[count];
        return UDataBase::SameText(std::string_view(next.text, next.size), key) ? &next : nullptr;
    }

    void Open(const UDataBase::ValueMap* map) {
        open = map;
        previousLength = openLength;
        openLength = 0;
        following = true;
        if (++generation == 0) {
            slots.assign(slots.size(), Mark{});
            generation = 1;
        }
    }

    // The open row leaves the previous row's order: its first n keys are indexed.
    void StopFollowing(uint32_t n) {
        following = false;
        for (uint32_t i = 0; i < n; ++i) Index(sequence[i].number, i);
    }
    void Index(uint32_t number, uint32_t index) {
        if (number >= slots.size()) slots.resize(number + 1);
        slots[number] = {generation, index};
    }

private:
    [[gnu::noinline]] void NewTextChunk(size_t least) {
        size_t size = std::max(least, textChunk_);
        textChunk_ = std::min<size_t>(textChunk_ * 2, 64 * 1024);
        textChunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        textAt_ = textChunks_.back().get();
        textLeft_ = size;
    }

    std::vector<std::unique_ptr<std::byte[]>> entryChunks_;
    Item* entryAt_ = nullptr;
    size_t entriesLeft_ = 0;
    size_t entryChunk_ = 32;
    std::vector<std::unique_ptr<char[]>> textChunks_;
    char* textAt_ = nullptr;
    size_t textLeft_ = 0;
    size_t textChunk_ = 256;
};

std::shared_ptr<UDataValueStore> UDataBase::ValueMap::NewStore() { return std::make_shared<UDataValueStore>(); }

void UDataBase::ValueMap::ShareStore(const std::shared_ptr<UDataValueStore>& store) {
    if (count_ == 0 && store) {
        if (store_ && store_->open == this) store_->open = nullptr;
        store_ = store;
        items_ = nullptr;
        capacity_ = 0;
    }
}

UDataBase::ValueMap::ValueMap(const ValueMap& other) {
    for (const value_type& item : other) Set(item.first, item.second);
}

UDataBase::ValueMap& UDataBase::ValueMap::operator=(const ValueMap& other) {
    if (this != &other) {
        ValueMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

UDataBase::ValueMap::ValueMap(ValueMap&& other) noexcept
    : store_(std::move(other.store_)), items_(other.items_), count_(other.count_), capacity_(other.capacity_) {
    if (store_ && store_->open == &other) store_->open = this;
    other.items_ = nullptr;
    other.count_ = other.capacity_ = 0;
}

UDataBase::ValueMap& UDataBase::ValueMap::operator=(ValueMap&& other) noexcept {
    if (this != &other) {
        if (store_ && store_->open == this) store_->open = nullptr;
        store_ = std::move(other.store_);
        items_ = other.items_;
        count_ = other.count_;
        capacity_ = other.capacity_;
        if (store_ && store_->open == &other) store_->open = this;
        other.items_ = nullptr;
        other.count_ = other.capacity_ = 0;
    }
    return *this;
}

UDataBase::ValueMap::~ValueMap() {
    if (store_ && store_->open == this) store_->open = nullptr;
}

UDataBase::ValueMap::const_iterator UDataBase::ValueMap::find(std::string_view key) const {
    for (const value_type* it = begin(); it != end(); ++it)
        if (it->first == key) return it;
    return end();
}

// The common case first, small enough to be inlined where the texts are published: the row being
// built publishes the next key of the previous row into room it has.
void UDataBase::ValueMap::Set(std::string_view key, std::string_view value) {
    if (UDataValueStore* s = store_.get(); s && s->open == this && count_ < capacity_) {
        if (const UDataValueStore::Key* next = s->Followed(count_, key)) {
            std::construct_at(items_ + count_++, std::string_view(next->text, next->size), s->Text(value));
            s->openLength = count_;
            return;
        }
    }
    SetOther(key, value);
}

void UDataBase::ValueMap::SetOther(std::string_view key, std::string_view value) {
    if (!store_) store_ = NewStore();
    UDataValueStore& s = *store_;
    if (count_ == 0 && s.open != this) s.Open(this);  // a row being built: its keys are followed or indexed
    if (s.open == this && s.following) {
        if (const UDataValueStore::Key* next = s.Followed(count_, key)) {
            Append(s, std::string_view(next->text, next->size), value);  // grows the row's room if it must
            s.openLength = count_;
            return;
        }
        s.StopFollowing(count_);
    }
    const Name& name = Intern(key);
    // Every stored key is interned, so an earlier text of the key is found by address.
    value_type* item = nullptr;
    if (s.open == this) {
        if (name.number < s.slots.size() && s.slots[name.number].generation == s.generation)
            item = items_ + s.slots[name.number].index;
    } else {
        for (uint32_t i = 0; i < count_ && !item; ++i)
            if (items_[i].first.data() == name.text.data()) item = items_ + i;
    }
    if (item) {
        if (value.size() <= item->second.size() && !value.empty()) {
            // The old room is this row's alone: reuse it (memmove, as value may be a piece of it).
            char* at = const_cast<char*>(item->second.data());
            std::memmove(at, value.data(), value.size());
            item->second = {at, value.size()};
        } else {
            item->second = s.Text(value);
        }
        return;
    }
    if (s.open == this) {
        s.Index(name.number, count_);
        if (count_ >= s.sequence.size()) {
            if (s.sequence.capacity() == 0) s.sequence.reserve(32);  // room for most rows at once
            s.sequence.resize(count_ + 1);
        }
        s.sequence[count_] = {name.text.data(), uint32_t(name.text.size()), name.number};
        s.openLength = count_ + 1;
    }
    Append(s, name.text, value);
}

void UDataBase::ValueMap::Append(UDataValueStore& s, std::string_view key, std::string_view value) {
    if (count_ == capacity_) {
        uint32_t room = std::max(capacity_ * 2, s.rowSize);
        s.rowSize = std::max(s.rowSize, room);
        value_type* moved = s.Entries(room);
        std::uninitialized_copy(items_, items_ + count_, moved);
        items_ = moved;
        capacity_ = room;
    }
    std::construct_at(items_ + count_, key, s.Text(value));
    ++count_;
}

void UDataBase::AddValue(std::string_view key, std::string_view value) { Values.Set(key, value); }
void UDataBase::AddValue(std::string_view key, const char* value) { Values.Set(key, value ? value : ""); }
void UDataBase::AddValue(std::string_view key, int value) {
    if (value >= 0 && value <= 9) {  // the most common published numbers
        const char digit = char('0' + value);
        Values.Set(key, std::string_view(&digit, 1));
        return;
    }
    char text[24];  // more room than any int text takes, so the compiler sees no copy reading past it
    Values.Set(key, std::string_view(text, size_t(std::to_chars(text, text + sizeof text, value).ptr - text)));
}
void UDataBase::AddValue(std::string_view key, float value) {
    char text[UNumberText::kFloatTextSize];
    Values.Set(key, std::string_view(text, UNumberText::WriteFloat(value, text)));
}
void UDataBase::AddValue(std::string_view key, bool value) { Values.Set(key, value ? "True" : "False"); }

bool UDataBase::CheckProperty(std::string_view propertyName, std::string_view value) const {
    auto it = Values.find(propertyName);
    return it != Values.end() && it->second == value;
}

std::vector<int> UDataBase::ParseToIntArray(std::string_view data) {
    std::vector<int> out;
    for (;;) {
        size_t comma = data.find(',');
        int value = 0;
        if (!UNumberText::ParseInt32(data.substr(0, comma), value)) value = 0;
        out.push_back(value);
        if (comma == std::string_view::npos) break;
        data.remove_prefix(comma + 1);
    }
    return out;
}
