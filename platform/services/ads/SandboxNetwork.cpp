// The settings, fill draw and delivery paths shared by the sandbox SDKs.
#include "platform/services/ads/SandboxNetwork.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/time/Dispatcher.h"

namespace platform {

// Holds one sandbox SDK's settings and random generator and routes its work: Later posts a task to
// the executor, and Deliver runs one in place or hands it to the main-thread dispatcher. One mutex
// guards both settings and generator, so different threads can read and change them. The generator
// is seeded once, here; a later SetSettings with another seed does not restart its sequence.
SandboxNetwork::SandboxNetwork(std::string name, SandboxExecutor& executor, Dispatcher* mainThread,
                               AdPresenter* presenter, const SandboxAdSettings& settings)
    : m_name(std::move(name)), m_executor(executor), m_mainThread(mainThread), m_presenter(presenter),
      m_settings(settings), m_random(settings.seed) {}

SandboxAdSettings SandboxNetwork::settings() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

void SandboxNetwork::SetSettings(const SandboxAdSettings& settings) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = settings;
}

void SandboxNetwork::SetFillRate(float rate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings.fillRate = std::clamp(rate, 0.0f, 1.0f);
}

bool SandboxNetwork::DrawFill() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // At the two ends the answer is fixed and no random number is used up. Between them, a rate of
    // 0.9 fills on a draw of 0.85 and not on 0.95.
    if (m_settings.fillRate >= 1.0f) return true;
    if (m_settings.fillRate <= 0.0f) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) < m_settings.fillRate;
}

void SandboxNetwork::Later(float delay, SandboxExecutor::Task task) {
    m_executor.Post(delay, std::move(task));
}

void SandboxNetwork::Deliver(SandboxDelivery delivery, std::function<void()> task) {
    // With no dispatcher, a Main delivery also runs at once on the calling thread.
    if (delivery == SandboxDelivery::Worker || !m_mainThread) {
        task();
        return;
    }
    // The dispatcher's actions are small; the task itself lives on the heap.
    auto held = std::make_shared<std::function<void()>>(std::move(task));
    m_mainThread->Enqueue([held] { (*held)(); });
}

} // namespace platform
