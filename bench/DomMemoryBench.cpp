// Loads 50 MB of short HTML paragraphs (some 40 bytes each) into the own DOM and
// prints its peak memory over the input's size; besides, 50 MB of paragraphs of
// 150 to 450 bytes of words and 15 MB of bare "<p>", each in a process of its own;
// for each the parse's time and the peak per node. The peak is sampled every
// millisecond by a thread of its own: Wine's counters keep no peak. Besides, the
// parse's time for 15 MB of "<p>" over ten times that for a tenth of it.
#include "bench/BenchClock.h"
#include <psapi.h>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include "framework/DomDocument.h"

namespace
{
std::string Paragraphs(size_t nBytes)
{
    static const char* const kWords[] = {"note", "the", "meeting", "project", "tomorrow", "list", "idea",
                                         "call", "write", "about", "and", "with", "report", "plan", "check",
                                         "draft", "review", "budget", "garden", "music", "travel", "book"};
    std::string html;
    html.reserve(nBytes + 1024);
    unsigned seed = 1;
    while (html.size() < nBytes)
    {
        html += "<P>";
        seed = seed * 1103515245u + 12345u;
        size_t nLength = 150 + (seed >> 16) % 300;
        for (size_t nStart = html.size(); html.size() - nStart < nLength;)
        {
            seed = seed * 1103515245u + 12345u;
            html += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
            html += (seed >> 8) % 11 == 0 ? ". " : " ";
        }
        html += "</P>\r\n";
    }
    return html;
}

SIZE_T Memory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// The most the process held while it lived, over what it held when it began.
class CPeakSampler
{
public:
    CPeakSampler() : m_nBase(Memory()), m_nPeak(m_nBase), m_thread([this] { Run(); }) {}
    ~CPeakSampler() { Stop(); }
    SIZE_T Stop()
    {
        if (m_thread.joinable())
        {
            m_bStop = true;
            m_thread.join();
        }
        return m_nPeak - m_nBase;
    }

private:
    void Run()
    {
        while (!m_bStop)
        {
            SIZE_T n = Memory();
            if (n > m_nPeak)
                m_nPeak = n;
            ::Sleep(1);
        }
    }
    SIZE_T m_nBase;
    std::atomic<SIZE_T> m_nPeak;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// Parses the input in this process, which has held nothing big before, and prints
// what it cost; returns the peak over the input's size.
double Measure(const char* pszWhat, const std::string& html, size_t nNodesPerUnit, size_t nUnits,
               double* pSeconds = nullptr)
{
    CPeakSampler sampler;
    CDomDocument* pDocument = new CDomDocument;
    double start = Seconds();
    pDocument->LoadText(html.data(), html.size());
    double seconds = Seconds() - start;
    if (pSeconds)
        *pSeconds = seconds;
    SIZE_T nPeak = sampler.Stop();
    pDocument->Release();
    printf("%s: %.2f s, peak %.0f MB, %.1f times the input, %.0f bytes per node\n", pszWhat, seconds,
           nPeak / 1048576.0, double(nPeak) / html.size(), double(nPeak) / (nNodesPerUnit * nUnits));
    return double(nPeak) / html.size();
}

// The other inputs run in processes of their own: the heap keeps what a parse freed.
void RunChild(const char* pszArgument)
{
    char szPath[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string command = std::string("\"") + szPath + "\" " + pszArgument;
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}
}

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "long")
    {
        std::string html = Paragraphs(50 << 20);
        Measure("50 MB of paragraphs of 150 to 450 bytes", html, 3, html.size() / 300);
        return 0;
    }
    if (mode == "bare")
    {
        const size_t nElements = 5 << 20;
        std::string bare;
        bare.reserve(3 * nElements);
        for (size_t i = 0; i < nElements; ++i)
            bare += "<p>";
        double seconds = 0;
        Measure("15 MB of <p>", bare, 1, nElements, &seconds);
        // The parse is linear when a tenth of the input takes a tenth of the time.
        double tenth = 0;
        Measure("1.5 MB of <p>", bare.substr(0, bare.size() / 10), 1, nElements / 10, &tenth);
        printf("dom-parse ratio %.2f\n", seconds / (10 * tenth));
        return 0;
    }
    // paragraphs of some 40 bytes, where the nodes' own cost shows most
    std::string html;
    size_t nUnits = 0;
    for (; html.size() < (50u << 20); ++nUnits)
        html += "<p>Paragraph " + std::to_string(nUnits % 1000000) + " of the text.</p>\n";
    double ratio = Measure("50 MB of paragraphs of 40 bytes", html, 3, nUnits);
    fflush(stdout);
    RunChild("long");
    RunChild("bare");
    printf("dom-memory ratio %.2f\n", ratio);
    return 0;
}
