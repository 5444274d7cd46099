// JSON for plain records (saved collections, settings blobs kept as text in the store).
//
//   struct PetData { int id = 0; int level = 1; };
//   SKY_RECORD(PetData, id, level)
//
// Use SKY_RECORD at namespace scope in the record's own namespace (lookup finds the functions
// through the type). Members are written in the listed order with their C++ names. Reading
// fills only the members present in the text: a missing member keeps the value the target
// already holds (a default-constructed member when the record sits inside another record or
// a vector), and unknown members are ignored, so old saves load into newer records. Members
// may be numbers, strings, bools, other SKY_RECORD types and std::vector of any of these.
// nlohmann's own NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT only speaks nlohmann::json,
// whose objects sort their keys, which would reorder the saved text.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#define SKY_RECORD_TO_JSON_MEMBER(member) json[#member] = record.member;
#define SKY_RECORD_FROM_JSON_MEMBER(member) \
    if (auto found = json.find(#member); found != json.end()) found->get_to(record.member);

#define SKY_RECORD(Type, ...)                                                                       \
    inline void to_json(nlohmann::ordered_json& json, const Type& record) {                        \
        json = nlohmann::ordered_json::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKY_RECORD_TO_JSON_MEMBER, __VA_ARGS__))           \
    }                                                                                              \
    inline void from_json(const nlohmann::ordered_json& json, Type& record) {                      \
        if (!json.is_object())                                                                     \
            throw nlohmann::ordered_json::type_error::create(302, #Type " must be a JSON object", &json); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SKY_RECORD_FROM_JSON_MEMBER, __VA_ARGS__))         \
    }

namespace engine {

// The record as one line of JSON: no spaces, no line breaks. Strings that are not valid
// UTF-8 get U+FFFD in place of the bad bytes rather than failing.
template <class T>
std::string toCompactJson(const T& record) {
    const nlohmann::ordered_json json = record;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads `text` into `out`. Returns false, leaving `out` untouched, when the text is not JSON,
// is not an object, or a present member has the wrong type; never throws.
template <class T>
bool fromJson(std::string_view text, T& out) {
    const auto json = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return false;
    try {
        T read = out;
        json.get_to(read);
        out = std::move(read);
        return true;
    } catch (const nlohmann::ordered_json::exception&) {
        return false;
    }
}

}  // namespace engine
