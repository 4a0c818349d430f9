/*
 * Catches SIGSEGV and SIGBUS and sorts them by fault address. A fault that the framebuffer's write
 * watch claims is simply retried, a jump to the loader's entry goes on in the leave routine, and
 * the rest are reported and raised again with the default action.
 */
#include "memory_faults.h"

#include "framebuffer_memory.h"

#include <signal.h>
#include <stdint.h>
#include <string.h>
#include <ucontext.h>
#include <unistd.h>

namespace memory_faults {
namespace {

constexpr uintptr_t loader_entry = 0x80001800u;
leave_routine leave_to = nullptr;

void set_pc(void *context, void (*routine)(void))
{
    auto *uc = static_cast<ucontext_t *>(context);
#if defined(__x86_64__)
    uc->uc_mcontext.gregs[REG_RIP] = reinterpret_cast<greg_t>(routine);
#elif defined(__aarch64__)
    uc->uc_mcontext.pc = reinterpret_cast<uintptr_t>(routine);
#else
#error "set the program counter for this host"
#endif
}

void on_fault(int sig, siginfo_t *info, void *context)
{
    const uintptr_t addr = reinterpret_cast<uintptr_t>(info->si_addr);
    // Returning repeats the store, which now succeeds because on_write_fault made the view
    // writable.
    if (sig == SIGSEGV && framebuffer_memory::on_write_fault(addr))
        return;
    if (addr == loader_entry && leave_to) {
        // The call already pushed its return address: resume in the leave
        // routine with the stack as a call leaves it.
        set_pc(context, leave_to);
        return;
    }
    static const char msg[] = "platform: memory fault\n";
    (void)!write(2, msg, sizeof msg - 1);
    // The signal stays blocked while its handler runs, so the raised one takes effect when
    // on_fault returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

void install(leave_routine leave)
{
    leave_to = leave;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = on_fault;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGSEGV, &sa, nullptr);
    sigaction(SIGBUS, &sa, nullptr);
}

} // namespace memory_faults
