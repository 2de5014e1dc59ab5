/*
 * Computes a SHA-256 digest piece by piece through OpenSSL, each object owning one context. Data
 * goes in through update(), and finalize() ends the calculation. A copy takes over the state
 * reached so far and continues on its own.
 */
#include "CleanerCore/Insights/SHA256Digest.h"

#include <openssl/evp.h>

#include <new>

namespace CleanerCore {

SHA256Digest::SHA256Digest() : context_(EVP_MD_CTX_new())
{
    // The context is freed by hand because the destructor does not run when a constructor throws;
    // EVP_MD_CTX_free accepts null.
    if (context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

SHA256Digest::SHA256Digest(const SHA256Digest& other) : context_(EVP_MD_CTX_new())
{
    if (context_ == nullptr || EVP_MD_CTX_copy_ex(context_, other.context_) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

SHA256Digest::~SHA256Digest()
{
    EVP_MD_CTX_free(context_);
}

void SHA256Digest::update(const void* data, std::size_t size)
{
    EVP_DigestUpdate(context_, data, size);
}

SHA256Digest::Bytes SHA256Digest::finalize()
{
    Bytes digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &length);
    return digest;
}

}  // namespace CleanerCore
