#pragma once
// Encryption of a table's contents: records (all but the deletion flag) and memo contents are
// XORed with a ChaCha20 keystream of their own (nonce: record or block number), keyed by a key
// derived from the table password and a random salt kept in the DBF header.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace xbase {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSaltBytes = 12;
constexpr std::size_t kCheckBytes = 2;

void RandomSalt(std::uint8_t* salt);
void DeriveKey(std::string_view password, const std::uint8_t* salt, std::uint8_t* key);
// A short value of the key kept in the header, so that a wrong password is noticed.
void PasswordCheck(const std::uint8_t* key, std::uint8_t* check);
// Both directions: enciphering and deciphering are the same operation.
void CryptRecord(const std::uint8_t* key, std::uint32_t recNo, std::uint8_t* image, std::size_t size);
void CryptMemo(const std::uint8_t* key, std::uint32_t block, std::uint8_t* data, std::size_t len);
void WipeKey(std::uint8_t* key);

}  // namespace xbase
