#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

namespace orvex {

// Where the desktop keeps no registry, the About box looks its settings up here instead:
// values by root, key path and value name, each a string or a 32-bit number. Names are
// matched without regard to case, as registry names are.
// The running program's store stays empty on purpose: the only values looked up name the
// system information tool of another desktop, which has no counterpart to point to here, so
// the About box goes on to find this desktop's own tool on the PATH; tests fill the store to
// drive the lookup.
class KeyStore {
public:
    static constexpr std::uint32_t kLocalMachine = 0x80000002u;

    enum class ValueType : std::uint32_t { String = 1, Number = 4 };
    struct Value {
        ValueType type = ValueType::String;
        QString text;              // for String
        std::uint32_t number = 0;  // for Number
    };

    void SetString(std::uint32_t root, const QString& key, const QString& name,
                   const QString& text);
    void SetNumber(std::uint32_t root, const QString& key, const QString& name,
                   std::uint32_t number);

    std::optional<Value> Find(std::uint32_t root, const QString& key, const QString& name) const;

private:
    using Key = std::tuple<std::uint32_t, QString>;
    void Store(std::uint32_t root, const QString& key, const QString& name, Value value);

    std::map<Key, std::map<QString, Value>> keys_;
};

}  // namespace orvex
