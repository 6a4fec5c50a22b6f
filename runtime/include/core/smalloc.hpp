// Thin memory helpers shared by strings, binary blobs, sequences and the table
// formats. Lengths are signed 32-bit counts as the callers keep them; the
// resize helper is told the old size so that every byte it adds is zero.
#pragma once

// A length of 0 or less touches nothing.
void* kel_memset(void* dest, int value, long n);
void* kel_memmove(void* dest, const void* src, long n);
void* kel_memcpy(void* dest, const void* src, long n);
int kel_memcmp(const void* a, const void* b, long n);

// Resizes a heap block from oldSize to newSize bytes, keeping the common bytes
// and zero-filling growth. A new size of 0 frees the block and answers null;
// a null block gives newSize zero bytes. Blocks come from and go to the C
// heap. When the new block cannot be had, std::bad_alloc is thrown and the old
// block is left as it was.
void* kel_srealloc(void* block, unsigned int newSize, unsigned int oldSize);
