/*
 * Ties GDI handles to C++ objects through one process-wide map. Attach enters an object as
 * permanent and Detach takes it out again; FromHandle answers with that object or, failing one, a
 * temporary that DeleteTempMap later destroys. Destruction runs through DeleteObject, so an object
 * still holding a handle deletes it.
 */
#include "framework/GdiObject.h"
#include "framework/Bitmap.h"
#include "framework/Brush.h"
#include "framework/Font.h"
#include "framework/HandleMap.h"
#include "framework/Palette.h"
#include "framework/Pen.h"
#include "framework/Rgn.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

// Never destroyed: objects of static duration may detach after other statics are gone.
static CHandleMap<HGDIOBJ, CGdiObject>& GdiMap()
{
    static auto* map = new CHandleMap<HGDIOBJ, CGdiObject>;
    return *map;
}

static CGdiObject* NewTemporary(HGDIOBJ h)
{
    CGdiObject* p;
    switch (::GetObjectType(h)) {
    case OBJ_PEN: case OBJ_EXTPEN: p = new CPen; break;
    case OBJ_BRUSH: p = new CBrush; break;
    case OBJ_FONT: p = new CFont; break;
    case OBJ_BITMAP: p = new CBitmap; break;
    case OBJ_REGION: p = new CRgn; break;
    case OBJ_PAL: p = new CPalette; break;
    default: p = new CGdiObject; break;
    }
    // Set directly, since Attach would enter the temporary in the map as permanent.
    p->m_hObject = h;
    return p;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return GdiMap().FromHandle(hObject, &NewTemporary);
}

void CGdiObject::DeleteTempMap()
{
    // With the handle nulled, the destructor's DeleteObject finds nothing to delete and the GDI
    // object outlives its temporary.
    GdiMap().DeleteTemp([](CGdiObject* p) { p->m_hObject = nullptr; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A held handle must be detached first; overwriting it would lose it and leave its map entry
    // behind.
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        GdiMap().RemoveHandle(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    // The map entry goes before the handle does, because GDI may reuse the value for a new object.
    HGDIOBJ h = Detach();
    return h && ::DeleteObject(h);
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}
