// Owners for the Win32, GDI and COM resources the program touches; nothing closes a handle by hand
// outside this header.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <memory>
#include <type_traits>
#include <utility>

template <auto Close>
struct Closer {
    template <typename H>
    void operator()(H h) const {
        if (h) Close(h);
    }
};

using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, Closer<CloseHandle>>;
using OwnedKey = std::unique_ptr<std::remove_pointer_t<HKEY>, Closer<RegCloseKey>>;
using OwnedModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, Closer<FreeLibrary>>;
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, Closer<DestroyIcon>>;
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, Closer<DestroyWindow>>;
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, Closer<DeleteObject>>;
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, Closer<DeleteObject>>;
using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, Closer<DeleteObject>>;
using OwnedMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, Closer<DeleteDC>>;
using OwnedGlobal = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, Closer<GlobalFree>>;

// Handles whose empty value is INVALID_HANDLE_VALUE rather than null.
template <auto Close>
class InvalidValueHandle {
public:
    InvalidValueHandle() = default;
    explicit InvalidValueHandle(HANDLE h) : h_(h) {}
    InvalidValueHandle(InvalidValueHandle&& other) noexcept : h_(std::exchange(other.h_, INVALID_HANDLE_VALUE)) {}
    InvalidValueHandle& operator=(InvalidValueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            h_ = std::exchange(other.h_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    InvalidValueHandle(const InvalidValueHandle&) = delete;
    InvalidValueHandle& operator=(const InvalidValueHandle&) = delete;
    ~InvalidValueHandle() { reset(); }

    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    void reset() {
        if (*this) Close(h_);
        h_ = INVALID_HANDLE_VALUE;
    }
    // Closes now and tells whether the close succeeded (a file's last data may fail to reach the disk there).
    bool close() {
        if (!*this) return false;
        return Close(std::exchange(h_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

using OwnedFile = InvalidValueHandle<CloseHandle>;
using OwnedFind = InvalidValueHandle<FindClose>;
using OwnedSnapshot = InvalidValueHandle<CloseHandle>;

// A COM interface pointer that releases its reference.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() {
        if (p_) p_->Release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** put() {
        if (p_) std::exchange(p_, nullptr)->Release();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Balances a successful OleInitialize/CoInitialize of this thread.
class ComApartment {
public:
    ComApartment() : ok_(SUCCEEDED(OleInitialize(nullptr))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (ok_) OleUninitialize();
    }

private:
    bool ok_;
};

// Puts a device context's previous object back when the scope ends, so nothing is deleted while selected.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_) SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// One WM_PAINT: BeginPaint on construction, EndPaint on every way out.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(hwnd_, &ps_); }

    HDC dc() const { return dc_; }
    // The area that needs painting.
    const RECT& dirty() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// The memory of a movable global block, locked for the scope; null when the lock failed.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal() {
        if (data_) GlobalUnlock(memory_);
    }

    void* data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

// A window's device context from GetDC, given back when it goes.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};
