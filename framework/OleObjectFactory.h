#pragma once
// COleObjectFactory: the class factory through which a container creates a new server
// document of a class (OLE's CoCreateInstance or OleCreate once it is registered). Each
// instance is a document of its own, shown in no window, that lives as long as the
// container holds its embedded item.
#include <windows.h>
#include <ole2.h>

struct CRuntimeClass;

class COleObjectFactory final : public IClassFactory
{
public:
    // pDocClass must make a COleServerDoc. The factory joins the list of all factories.
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pDocClass);
    ~COleObjectFactory();  // revoked, out of the list
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Registers every factory of the list as running; FALSE when one fails.
    static BOOL RegisterAll();

    REFCLSID GetClassID() const { return m_clsid; }
    // Makes the factory known to OLE for this process (CoRegisterClassObject); FALSE on failure.
    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_dwRegister != 0; }

    // IClassFactory. The factory belongs to whoever made it: references do not free it.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
    // A lock of a container keeps the application running (the application's OLE lock).
    STDMETHODIMP LockServer(BOOL bLock) override;

private:
    CLSID m_clsid;
    CRuntimeClass* m_pDocClass;
    DWORD m_dwRegister = 0;
    COleObjectFactory* m_pNextFactory;
    static COleObjectFactory* s_pFirstFactory;
};
