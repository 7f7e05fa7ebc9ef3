#pragma once
// Maps a handle to the C++ object attached to it. Permanent objects are attached by their
// owners; temporary ones are made by FromHandle and deleted together at idle time.
#include <unordered_map>

template <class HANDLE_T, class OBJ>
class CHandleMap
{
public:
    OBJ* LookupPermanent(HANDLE_T h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent object of the handle, else a temporary one made by newTemporary(h).
    template <class NEW>
    OBJ* FromHandle(HANDLE_T h, NEW newTemporary)
    {
        if (!h)
            return nullptr;
        if (OBJ* p = LookupPermanent(h))
            return p;
        OBJ*& temp = m_temporary[h];
        if (!temp)
            temp = newTemporary(h);
        return temp;
    }

    void SetPermanent(HANDLE_T h, OBJ* p) { m_permanent[h] = p; }

    void RemoveHandle(HANDLE_T h, const OBJ* p)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }

    // Deletes every temporary object once clearHandles(obj) took its handles away,
    // so that deleting it releases nothing it does not own.
    template <class CLEAR>
    void DeleteTemp(CLEAR clearHandles)
    {
        std::unordered_map<HANDLE_T, OBJ*> temps;
        temps.swap(m_temporary);
        for (auto& entry : temps) {
            clearHandles(entry.second);
            delete entry.second;
        }
    }

private:
    std::unordered_map<HANDLE_T, OBJ*> m_permanent;
    std::unordered_map<HANDLE_T, OBJ*> m_temporary;
};
