#include "platform/vcl/EventGuard.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"

namespace vcl {

void ShowEventException() noexcept {
    try {
        try {
            throw;
        } catch (const rtl::EAbort&) {
            // Silent by design: the operation has stopped and said why, if it had to.
        } catch (const std::exception& e) {
            Application().ShowException(e);
        } catch (...) {
            Application().ShowException(std::runtime_error("Unbekannter Fehler"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Fehler bei der Anzeige eines Fehlers: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Fehler bei der Anzeige eines Fehlers\n");
    }
}

}  // namespace vcl
