// How get_int gets and gives back its two work buffers. They are calloc and
// free unless a test puts its own in their place (to make an allocation fail,
// or to count what is still held).
#pragma once

#include <cstddef>

using get_int_alloc_fn = void* (*)(std::size_t count, std::size_t size);
using get_int_free_fn = void (*)(void* block);

extern get_int_alloc_fn get_int_alloc;
extern get_int_free_fn get_int_free;
