/*
 * Reads the two saved pet documents, the storage and the collections, so that damage costs as
 * little as possible. Text goes through salvageJson, then each entry is judged alone: sound ones
 * are kept, the rest dropped, and every loss is noted as a line in `damage`. For the storage the
 * order matters: the pets come first, since the side ids are tested against the survivors and the
 * id counter against the largest id seen. Nothing here writes the repaired data back;
 * keepDamagedText only sets the old text aside under a new key.
 */
#include "progress/pet_documents.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_set>

#include "platform/device_clock.h"
#include "platform/key_value_store.h"
#include "progress/salvaged_json.h"

namespace progress {

namespace {

using json = nlohmann::ordered_json;

// Goes with the catalogue's 46 entries, where kind 0 is no pet. A saved pet of a higher kind is
// dropped on reading, so both limits have to move together.
constexpr int32_t kLastKind = 45;
// Dropped entries named one by one in the log line; the rest are counted.
constexpr size_t kNamedDrops = 3;

std::optional<int32_t> asInt32(const json& value) {
    // Unsigned is tested first because the library's is_number_integer is true for unsigned values
    // too. Read as signed, 18446744073709551615 would become -1 and pass as a valid number. A
    // value written with a fraction, even 5.0, is neither kind and is refused.
    if (value.is_number_unsigned()) {
        const auto n = value.get<json::number_unsigned_t>();
        constexpr auto kLargest = static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max());
        if (n <= kLargest) return static_cast<int32_t>(n);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<json::number_integer_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(n);
    }
    return std::nullopt;
}

// A member that the text lacks keeps `out` as it is; one of the wrong type returns false.
bool readMember(const json& object, const char* name, int32_t& out) {
    const auto found = object.find(name);
    if (found == object.end()) return true;
    const auto number = asInt32(*found);
    if (!number) return false;
    out = *number;
    return true;
}

// Collects what was dropped or changed, naming the first few.
class DropList {
public:
    void add(std::string reason) {
        if (named_.size() < kNamedDrops)
            named_.push_back(std::move(reason));
        else
            ++unnamed_;
    }
    size_t size() const { return named_.size() + unnamed_; }
    // Five dropped pets read as "5 pets dropped (first, second, third and 2 more)". An empty list
    // would still give a sentence, so callers test size() first.
    std::string describe(const char* what, const char* done = "dropped") const {
        std::string text = std::to_string(size()) + " " + what + " " + done + " (";
        for (size_t i = 0; i < named_.size(); ++i) text += (i ? ", " : "") + named_[i];
        if (unnamed_) text += " and " + std::to_string(unnamed_) + " more";
        return text + ")";
    }

private:
    std::vector<std::string> named_;
    size_t unnamed_ = 0;
};

// A value as it stood in the text, cut to a readable length.
std::string shortDump(const json& value) {
    constexpr size_t kLongest = 24;
    // The replace handler matters because dump() throws on invalid UTF-8 by default, and damaged
    // text may well hold some.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// The outer object of a document, noting in `damage` why there is none.
const json* documentObject(const SalvagedJson& parsed, std::vector<std::string>& damage) {
    // The result points into `parsed`, which must outlive it. Text that broke off with nothing
    // salvaged gets only its fault noted, while a complete text holding just null is reported as
    // no object.
    if (!parsed.complete) damage.push_back(parsed.fault);
    if (parsed.value.is_object()) return &parsed.value;
    if (parsed.complete || !parsed.value.is_null()) damage.push_back("it is not a JSON object");
    return nullptr;
}

// A pet's numbers beyond what the game can give (a level-11 pet would sell for more food than
// any real one) are brought to the nearest it can give, and noted: the pet itself is kept.
void keepInRange(PetData& pet, const std::string& where, DropList& fixes) {
    struct Field {
        const char* name;
        int32_t* value;
        int32_t min, max;
    };
    // The fields are pointers into `pet`, so the assignment at the end of the loop changes the pet
    // itself: a level of 0 becomes 1.
    const Field fields[] = {{"level", &pet.level, 1, pet_limits::kTopLevel},
                            {"damage", &pet.damage, 1, pet_limits::kLargestDamage},
                            {"foodLevel", &pet.foodLevel, 1, pet_limits::kLargestPrice}};
    for (const Field& f : fields) {
        if (*f.value >= f.min && *f.value <= f.max) continue;
        const int32_t kept = *f.value < f.min ? f.min : f.max;
        fixes.add(where + ": " + f.name + " " + std::to_string(*f.value) + " is outside " + std::to_string(f.min) + " to " +
                  std::to_string(f.max) + ", read as " + std::to_string(kept));
        *f.value = kept;
    }
}

// Reads the pets of `list`, keeping the sound ones and noting the largest id seen.
void readPets(const json& list, StorageReading& out, int32_t& largestId) {
    DropList drops, fixes;
    std::unordered_set<int32_t> ids;
    size_t entry = 0;
    for (const json& item : list) {
        ++entry;
        // Counted before any check, so the difference to the size of listPets is the number of
        // pets dropped.
        ++out.petsInText;
        const std::string where = "entry " + std::to_string(entry);
        if (!item.is_object()) {
            drops.add(where + " is not a pet record");
            continue;
        }
        PetData pet;
        const char* badMember = nullptr;
        for (auto [name, field] : {std::pair<const char*, int32_t*>{"id", &pet.id}, {"upgradePet", &pet.upgradePet},
                                   {"damage", &pet.damage}, {"level", &pet.level}, {"foodLevel", &pet.foodLevel}}) {
            // Reading goes on after a bad member, so the id is still seen when another member is
            // damaged; only the first bad one is named.
            if (!readMember(item, name, *field) && !badMember) badMember = name;
        }
        if (pet.id > largestId) largestId = pet.id;  // even a dropped pet's id stays used
        // The id is claimed last in this chain, so only a pet that passed the other tests holds
        // it. If entry 2 has id 7 with an unknown kind and entry 3 has id 7 and is sound, entry 3
        // is kept. Of two sound pets with one id, the earlier stays.
        if (badMember) {
            drops.add(where + ": " + badMember + " is not a whole number");
        } else if (pet.id < 1) {
            drops.add(where + ": id " + std::to_string(pet.id) + " is not a pet id");
        } else if (!isPetKind(pet.upgradePet)) {
            drops.add(where + ": kind " + std::to_string(pet.upgradePet) + " is unknown");
        } else if (!ids.insert(pet.id).second) {
            drops.add(where + ": id " + std::to_string(pet.id) + " is taken");
        } else {
            keepInRange(pet, where, fixes);
            out.data.listPets.push_back(pet);
        }
    }
    if (fixes.size()) out.damage.push_back(fixes.describe(fixes.size() == 1 ? "value" : "values", "brought in range"));
    if (drops.size()) out.damage.push_back(drops.describe(drops.size() == 1 ? "pet" : "pets"));
}

// A side id must name a surviving pet, or be -1.
void readSide(const json& document, const char* name, const std::unordered_set<int32_t>& kept, int32_t& side,
              std::vector<std::string>& damage) {
    // Set first, so every early return or bad id leaves the side empty. A missing member leaves
    // `read` at -1 too, which counts as no pet and not as damage.
    side = -1;
    int32_t read = -1;
    if (!readMember(document, name, read)) {
        damage.push_back(std::string(name) + " is not a whole number");
        return;
    }
    if (read == -1 || kept.count(read))
        side = read;
    else
        damage.push_back(std::string(name) + " " + std::to_string(read) + " names no pet");
}

}  // namespace

bool isPetKind(int32_t kind) { return kind >= 1 && kind <= kLastKind; }

StorageReading readStorageDocument(std::string_view text) {
    StorageReading out;
    // No text at all is an empty storage without damage, unlike text that fails to parse.
    if (text.empty()) return out;
    const SalvagedJson parsed = salvageJson(text);
    const json* document = documentObject(parsed, out.damage);
    if (!document) return out;

    int32_t largestId = 0;
    if (const auto list = document->find("listPets"); list != document->end()) {
        if (list->is_array())
            readPets(*list, out, largestId);
        else
            out.damage.push_back("listPets is not a list");
    }

    std::unordered_set<int32_t> kept;
    // Built from the kept pets, so a side naming a dropped pet is emptied as well.
    for (const PetData& pet : out.data.listPets) kept.insert(pet.id);
    readSide(*document, "id_pet_left", kept, out.data.id_pet_left, out.damage);
    readSide(*document, "id_pet_right", kept, out.data.id_pet_right, out.damage);
    // Two empty sides are equal too, hence the test for -1. When both name one pet, the left side
    // keeps it.
    if (out.data.id_pet_right != -1 && out.data.id_pet_right == out.data.id_pet_left) {
        out.damage.push_back("pet " + std::to_string(out.data.id_pet_right) + " is on both sides");
        out.data.id_pet_right = -1;
    }

    int32_t count = 0;
    if (!readMember(*document, "count", count)) out.damage.push_back("count is not a whole number");
    // The counter may run ahead of the ids but not behind them: with ids 3 and 9, a count of 5 is
    // raised to 9, while 12 stays. An empty storage without a count passes unnoted, as 0 is not
    // below 0.
    if (count < largestId) {
        // Equal ids would make two pets one for the screens and for removal.
        if (document->contains("count"))
            out.damage.push_back("count " + std::to_string(count) + " is below the largest id " +
                                 std::to_string(largestId));
        else
            out.damage.push_back("count is missing");
        count = largestId;
    }
    out.data.count = count;
    return out;
}

CollectionsReading readCollectionsDocument(std::string_view text) {
    CollectionsReading out;
    if (text.empty()) return out;
    const SalvagedJson parsed = salvageJson(text);
    const json* document = documentObject(parsed, out.damage);
    if (!document) return out;
    const auto list = document->find("listPetsCollections");
    if (list == document->end()) return out;
    if (!list->is_array()) {
        out.damage.push_back("listPetsCollections is not a list");
        return out;
    }
    DropList drops;
    size_t entry = 0;
    for (const json& item : *list) {
        ++entry;
        // Kinds keep their order, and a kind listed twice is kept twice.
        const auto kind = asInt32(item);
        if (kind && isPetKind(*kind))
            out.data.listPetsCollections.push_back(*kind);
        else
            drops.add("entry " + std::to_string(entry) + " " + shortDump(item));
    }
    if (drops.size())
        out.damage.push_back(drops.describe(drops.size() == 1 ? "entry that is not a pet kind was"
                                                              : "entries that are not pet kinds were"));
    return out;
}

std::string keepDamagedText(engine::KeyValueStore& store, std::string_view key, std::string_view text) {
    const engine::CivilTime t = engine::civilFromTicks(engine::deviceTicksNow());
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".broken-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string dated = std::string(key) + suffix;
    std::string target = dated;
    // Two copies kept within the same second would share a name, so the later one gets "-2", then
    // "-3", and no earlier copy is overwritten. The entry under `key` is left as it is.
    for (int n = 2; store.hasKey(target); ++n) target = dated + "-" + std::to_string(n);
    store.setString(target, text);
    return target;
}

std::string joinDamage(const std::vector<std::string>& damage) {
    std::string text;
    for (size_t i = 0; i < damage.size(); ++i) text += (i ? "; " : "") + damage[i];
    return text;
}

}  // namespace progress
