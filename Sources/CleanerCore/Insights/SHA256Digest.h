#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct evp_md_ctx_st;

namespace CleanerCore {

// An incremental SHA-256 over OpenSSL's EVP interface, which uses the processor's SHA
// instructions where it has them.
class SHA256Digest {
public:
    using Bytes = std::array<std::uint8_t, 32>;

    SHA256Digest();
    ~SHA256Digest();
    // A copy goes on from the bytes given so far, independently of the original.
    SHA256Digest(const SHA256Digest& other);
    SHA256Digest& operator=(const SHA256Digest&) = delete;

    void update(const void* data, std::size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    Bytes finalize();

private:
    evp_md_ctx_st* context_;
};

}  // namespace CleanerCore
