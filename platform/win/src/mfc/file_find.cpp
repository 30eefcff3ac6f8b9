/*
 * Walks the files matching a pattern while staying one entry ahead. FindFile opens the search and
 * puts the first match in m_next; each FindNextFile moves that to m_found, which the getters read,
 * and fetches the following one. A caller therefore needs FindFile, then FindNextFile, before the
 * getters return anything.
 */
#include <win/file_find.h>

#include <win/current_directory.h>

CFileFind::~CFileFind() {
    Close();
}

BOOL CFileFind::FindFile(LPCWSTR name, DWORD /*unused*/) {
    Close();
    if (name == nullptr) {
        name = L"*.*";
    }
    m_find = FindFirstFileW(name, &m_next);
    if (m_find == INVALID_HANDLE_VALUE) {
        m_find = nullptr;
        return FALSE;
    }
    m_hasNext = true;
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(name, MAX_PATH, full, nullptr);
    m_root = length > 0 && length < MAX_PATH ? CString(full) : CString(name);
    const int cut = m_root.ReverseFind(L'\\');
    const int slash = m_root.ReverseFind(L'/');
    const int last = cut > slash ? cut : slash;
    // Cuts at the last separator of either kind, so C:\data\*.txt leaves C:\data.
    if (last >= 0) {
        m_root = m_root.Left(last);
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile() {
    if (m_find == nullptr || !m_hasNext) {
        return FALSE;
    }
    m_found = m_next;
    m_hasFound = true;
    m_hasNext = FindNextFileW(m_find, &m_next) != FALSE;
    // FALSE here means that m_found holds the last match, not that there was none; a further call
    // returns FALSE and leaves it in place.
    return m_hasNext ? TRUE : FALSE;
}

void CFileFind::Close() {
    if (m_find != nullptr) {
        FindClose(m_find);
        m_find = nullptr;
    }
    m_hasNext = false;
    m_hasFound = false;
    m_root.Empty();
}

CString CFileFind::GetFileName() const {
    return m_hasFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const {
    if (!m_hasFound) {
        return CString();
    }
    CString path = m_root;
    if (path.IsEmpty() ||
        (path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')) {
        path += L'\\';
    }
    return path + GetFileName();
}

CString CFileFind::GetFileTitle() const {
    CString title = GetFileName();
    // Only the last dot counts: a.tar.gz gives a.tar, and .cfg gives an empty title.
    const int dot = title.ReverseFind(L'.');
    return dot >= 0 ? title.Left(dot) : title;
}

CString CFileFind::GetRoot() const {
    return m_hasFound ? m_root : CString();
}

ULONGLONG CFileFind::GetLength() const {
    if (!m_hasFound) {
        return 0;
    }
    return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

BOOL CFileFind::IsDots() const {
    if (!IsDirectory()) {
        return FALSE;
    }
    const CString name = GetFileName();
    return name == L"." || name == L"..";
}

BOOL CFileFind::MatchesMask(DWORD mask) const {
    return m_hasFound && (m_found.dwFileAttributes & mask) != 0 ? TRUE : FALSE;
}
