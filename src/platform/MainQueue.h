#pragma once

#include <QPointer>
#include <functional>

// The main thread's queue: blocks run there on a later turn of the event loop.
// Callable from any thread.
class MainQueue
{
public:
    virtual ~MainQueue() = default;
    virtual void async(std::function<void()> block) = 0;
    virtual void asyncAfter(double seconds, std::function<void()> block) = 0;
    // Seconds on the clock the queue's timers run by.
    virtual double now() const;

    // As above, but the block is dropped when context is destroyed before it runs. The context
    // lives on the main thread; it may be posted from any thread while it is alive.
    template <typename Block> void async(const QObject* context, Block&& block)
    {
        async(guarded(context, std::forward<Block>(block)));
    }
    template <typename Block> void asyncAfter(const QObject* context, double seconds, Block&& block)
    {
        asyncAfter(seconds, guarded(context, std::forward<Block>(block)));
    }

private:
    template <typename Block> static auto guarded(const QObject* context, Block&& block)
    {
        return [guard = QPointer<const QObject>(context), block = std::forward<Block>(block)]() mutable {
            if (guard)
                block();
        };
    }
};

// The real one: queued calls and single-shot timers on the QCoreApplication's thread.
class QtMainQueue final : public MainQueue
{
public:
    using MainQueue::async;
    using MainQueue::asyncAfter;
    void async(std::function<void()> block) override;
    void asyncAfter(double seconds, std::function<void()> block) override;
    static QtMainQueue& shared();
};
