/*
 * Keeps string and number values in nested maps, by root and key path and then by name, folding
 * case on both storing and lookup so that the two agree.
 */
#include "ui/common/KeyStore.h"

namespace orvex {

void KeyStore::SetString(std::uint32_t root, const QString& key, const QString& name,
                         const QString& text) {
    Store(root, key, name, Value{ValueType::String, text, 0});
}

void KeyStore::SetNumber(std::uint32_t root, const QString& key, const QString& name,
                         std::uint32_t number) {
    Store(root, key, name, Value{ValueType::Number, QString(), number});
}

void KeyStore::Store(std::uint32_t root, const QString& key, const QString& name, Value value) {
    // A first value makes its key, and a later one under the same name replaces it, whatever its
    // type.
    keys_[Key{root, key.toCaseFolded()}][name.toCaseFolded()] = std::move(value);
}

std::optional<KeyStore::Value> KeyStore::Find(std::uint32_t root, const QString& key,
                                              const QString& name) const {
    // Looked up with find, which adds no empty key on a miss.
    const auto values = keys_.find(Key{root, key.toCaseFolded()});
    if (values == keys_.end()) return std::nullopt;
    const auto value = values->second.find(name.toCaseFolded());
    if (value == values->second.end()) return std::nullopt;
    return value->second;
}

}  // namespace orvex
