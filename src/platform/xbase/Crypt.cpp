/*
 * Encrypts record images and memo data with ChaCha20 and derives the key and its check value with
 * BLAKE2b, both through libsodium. DeriveKey turns password and salt into the key that the other
 * functions take. XOR with the same keystream undoes itself, so CryptRecord and CryptMemo both
 * encrypt and decrypt. The caller owns every buffer.
 */
#include "platform/xbase/detail/Crypt.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace xbase {

namespace {
void Init() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) std::abort();
}

void Xor(const std::uint8_t* key, char kind, std::uint32_t n, std::uint8_t* data, std::size_t len) {
    Init();
    unsigned char nonce[crypto_stream_chacha20_ietf_NONCEBYTES] = {};
    nonce[0] = static_cast<unsigned char>(kind);
    // Little-endian on any host, so that files stay portable: n = 0x01020304 puts 04 03 02 01 into
    // nonce[4] to nonce[7].
    for (int i = 0; i < 4; ++i)
        nonce[4 + i] = static_cast<unsigned char>(n >> (8 * i));
    crypto_stream_chacha20_ietf_xor_ic(data, data, len, nonce, 0, key);
}
}  // namespace

void RandomSalt(std::uint8_t* salt) {
    Init();
    randombytes_buf(salt, kSaltBytes);
}

void DeriveKey(std::string_view password, const std::uint8_t* salt, std::uint8_t* key) {
    Init();
    crypto_generichash_state st;
    static const char kContext[] = "xbase table key";
    crypto_generichash_init(&st, nullptr, 0, kKeyBytes);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(kContext), sizeof kContext - 1);
    crypto_generichash_update(&st, salt, kSaltBytes);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(password.data()), password.size());
    crypto_generichash_final(&st, key, kKeyBytes);
}

void PasswordCheck(const std::uint8_t* key, std::uint8_t* check) {
    Init();
    static const char kContext[] = "xbase password check";
    unsigned char out[16];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(kContext), sizeof kContext - 1,
                       key, kKeyBytes);
    std::memcpy(check, out, kCheckBytes);
}

void CryptRecord(const std::uint8_t* key, std::uint32_t recNo, std::uint8_t* image, std::size_t size) {
    // Byte 0 of the image stays as it is; the test also keeps size - 1 from wrapping when size is
    // 0.
    if (size > 1) Xor(key, 'R', recNo, image + 1, size - 1);
}

void CryptMemo(const std::uint8_t* key, std::uint32_t block, std::uint8_t* data, std::size_t len) {
    if (len > 0) Xor(key, 'M', block, data, len);
}

void WipeKey(std::uint8_t* key) {
    sodium_memzero(key, kKeyBytes);
}

}  // namespace xbase
