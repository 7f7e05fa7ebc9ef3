// The content of generation g of the document that the save-loop helper saves
// again and again, and the check that a document holds one whole generation.
#pragma once

#include <string>

namespace SaveLoop
{
const int kNotes = 64;
const int kBodyBytes = 16 * 1024;

inline std::string Body(int nGeneration, int nNote)
{
    std::string text = "generation " + std::to_string(nGeneration) + " note " + std::to_string(nNote) + " ";
    unsigned seed = static_cast<unsigned>(nGeneration * 7919 + nNote);
    while (text.size() < static_cast<size_t>(kBodyBytes))
    {
        seed = seed * 1664525u + 1013904223u;
        text += static_cast<char>('a' + (seed >> 24) % 26);
        if ((seed >> 20) % 7 == 0)
            text += ' ';
    }
    return text;
}

inline std::string Author(int nGeneration)
{
    return "generation " + std::to_string(nGeneration);
}
}
