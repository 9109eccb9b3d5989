#pragma once

#include <cstdint>
#include <string_view>

namespace checkers {

// Small integers kept from one run to the next under string keys.
// A read names a default, given back when the key was never written (0 when none is named).
// When a write reaches storage is the store's own business (a store may keep writes in memory until
// Flush(), or write each one through at once); Flush() asks for everything written so far to be made
// durable now.
//
// A Batch groups writes that belong together (a purchase's price and the theme it unlocks): while one
// is open the store holds every write and flush back, and when the outermost batch closes whatever was
// written inside reaches storage in one save, so that after a crash either all of it is there or none.
// Where another copy of the game may have saved meanwhile, that save can be refused as a whole: a
// purchase whose price the balance as the other copy left it cannot pay. Commit() says so.
class PreferenceStore {
  public:
    // What the player should be told about the store, if anything.
    enum class Trouble {
        None,
        // The values cannot reach storage (the stored file could not be read, so it is left alone, or a
        // save failed): the game plays on with what it holds in memory, lost when it closes.
        InMemoryOnly,
    };

    class Batch {
      public:
        explicit Batch(PreferenceStore& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() { End(false); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Ends the batch before its scope does and saves now what the store holds back, also inside
        // an outer batch (which goes on holding back what is written after). False when the store
        // refused it (a spend that the balance as stored by now cannot pay): then none of it is kept,
        // in storage or in memory, and the store holds what storage holds. A failed save is no
        // refusal: its values stay in memory, as for any write.
        bool Commit() { return End(true); }

      private:
        bool End(bool now) {
            if (closed_)
                return kept_;
            closed_ = true;
            if ((--store_.batchDepth_ == 0 || now) && store_.heldBack_) {
                store_.heldBack_ = false;
                kept_ = store_.DoCommit();
            }
            return kept_;
        }

        PreferenceStore& store_;
        bool closed_ = false;
        bool kept_ = true;
    };

    virtual ~PreferenceStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const {
        return DoGetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) {
        DoSetInt(key, value);
        heldBack_ = heldBack_ || inBatch();
    }
    void Flush() {
        if (inBatch())
            heldBack_ = true;
        else
            DoFlush();
    }
    Trouble trouble() const { return DoTrouble(); }

  protected:
    // A store that writes through holds its writes back while this is true; the batch's end flushes.
    bool inBatch() const { return batchDepth_ > 0; }

  private:
    virtual std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const = 0;
    virtual void DoSetInt(std::string_view key, std::int32_t value) = 0;
    virtual void DoFlush() = 0;
    // Saves what a batch held back; false when the save refused it (Batch::Commit).
    virtual bool DoCommit() {
        DoFlush();
        return true;
    }
    virtual Trouble DoTrouble() const { return Trouble::None; }

    int batchDepth_ = 0;
    bool heldBack_ = false;  // something was written or flushed inside the open batch
};

}  // namespace checkers
