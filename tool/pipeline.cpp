#include "pipeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <ostream>
#include <thread>

#include "descriptor_input.h"
#include "records.h"

namespace sudoku_tool {

namespace {

// The most records a batch holds: enough that handing out a batch costs little
// beside answering fast records.
const std::size_t RECORDS_PER_BATCH = 64;
// The most indices a batch holds: a puzzle takes far longer to make than a
// record to answer.
const std::size_t INDICES_PER_BATCH = 4;
// The time a batch is sized to take, from the time items took so far: slow
// items go out one by one, so that a long one never holds others back.
const std::chrono::nanoseconds BATCH_TIME = std::chrono::microseconds(200);
// Why a pencil-mark record cannot be read where marks are not accepted.
const char* const MARKS_REFUSED = "pencil marks: this subcommand needs a board of givens";
// Batches in flight per thread: enough that no thread waits for one.
const std::size_t BATCHES_PER_JOB = 4;

// Items in input order (records of one file, or indices) and their answers.
// Reused from one run stage to the next; owns its vectors.
struct Batch {
    // Empties the batch, keeping the capacity of its vectors.
    void Clear()
    {
        file = nullptr;
        recordCount = 0;
        firstIndex = 0;
        indices = 0;
        answers.clear();
        error.clear();
        flush = false;
        cancelled = false;
    }

    // The name of the file that the records come from; null for indices.
    const std::string* file = nullptr;
    // The records are records[0, recordCount); the ones past them are kept
    // so that their strings are reused.
    std::vector<Record> records;
    std::size_t recordCount = 0;
    // Indices: firstIndex .. firstIndex + indices - 1; for records, the
    // index of the first record in the run.
    std::uint64_t firstIndex = 0;
    std::size_t indices = 0;
    // One answer per record or index, in order.
    std::vector<Answer> answers;
    // A line for the diagnostics after the answers (a file that cannot be
    // opened or read); empty for none.
    std::string error;
    // True when the output is to be flushed after the batch.
    bool flush = false;
    // The batch's place in the run's input order, from 0.
    std::uint64_t sequence = 0;
    // True when the work on the batch was cancelled: its answers are not all there.
    bool cancelled = false;
};

// The batches of one run, each handed to one stage at a time. Owns every
// batch it has made; it makes no more than are in flight at once.
class BatchPool {
public:
    // A cleared batch. Safe to call from several threads.
    Batch* Take()
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (_free.empty()) {
            _owned.push_back(std::make_unique<Batch>());
            return _owned.back().get();
        }
        Batch* const batch = _free.back();
        _free.pop_back();
        return batch;
    }

    // Takes back a batch that Take gave. Safe to call from several threads.
    void Give(Batch* batch)
    {
        batch->Clear();
        const std::lock_guard<std::mutex> lock(_mutex);
        _free.push_back(batch);
    }

private:
    std::mutex _mutex;
    std::vector<std::unique_ptr<Batch>> _owned;
    std::vector<Batch*> _free;
};

// Where a run's items come from and how they are answered.
class Source {
public:
    virtual ~Source() = default;

    // Fills the cleared batch with the next items, at most most (>= 1); false
    // when none are left. Called from one thread at a time, in order.
    virtual bool Fill(Batch& batch, std::size_t most) = 0;

    // Writes the answers of every item of batch. Touches no stream; called
    // from several threads at once, each with a batch of its own. Raises
    // Cancellation::Cancelled when cancel asks the work to stop.
    virtual void AnswerBatch(Batch& batch, const Cancellation& cancel) const = 0;
};

// A named file open for reading. Owns its descriptor and closes it.
class OpenFile {
public:
    // Takes descriptor over.
    OpenFile(int descriptor, int wakeDescriptor)
        : _descriptor(descriptor), _buffer(descriptor, wakeDescriptor), _stream(&_buffer)
    {
    }
    ~OpenFile() { close(_descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::istream& Stream() { return _stream; }

private:
    int _descriptor;
    DescriptorInput _buffer;
    std::istream _stream;
};

// The records of files in order. Holds references to its arguments, which
// must outlive it, and at most one file open.
class RecordSource : public Source {
public:
    RecordSource(const std::vector<std::string>& names, const RecordWork& work, bool marksAccepted,
                 std::istream& standardInput, int wakeDescriptor)
        : _names(names),
          _work(work),
          _marksAccepted(marksAccepted),
          _standardInput(standardInput),
          _wakeDescriptor(wakeDescriptor)
    {
    }

    // Up to most records (at most RECORDS_PER_BATCH) of one file, fewer when
    // the input has nothing more at hand (the batch is then flushed) or the
    // file ends; a file that cannot be opened or read adds its error.
    bool Fill(Batch& batch, std::size_t most) override
    {
        const std::size_t records = std::min(most, RECORDS_PER_BATCH);
        for (;;) {
            if (!_reader) {
                if (_next == _names.size()) {
                    return false;
                }
                batch.file = &_names[_next++];
                if (!Open(*batch.file, batch.error)) {
                    return true;
                }
            }
            batch.file = _name;
            batch.firstIndex = _recordsRead;
            bool ended = false;
            while (batch.recordCount < records) {
                if (batch.records.size() == batch.recordCount) {
                    batch.records.emplace_back();
                }
                Record& record = batch.records[batch.recordCount];
                if (!_reader->Next(record)) {
                    ended = true;
                    break;
                }
                if (record.marked && !_marksAccepted) {
                    record.readable = false;
                    record.marked = false;
                    record.marks = rating::CandidateGrid();
                    record.problem = MARKS_REFUSED;
                }
                ++batch.recordCount;
                ++_recordsRead;
                if (!_reader->InputWaiting()) {
                    batch.flush = true;
                    break;
                }
            }
            if (!ended) {
                return true;
            }
            if (!_reader->ReadError().empty()) {
                batch.error = std::string(PROGRAM_NAME) + ": " + *_name + ": cannot read: " + _reader->ReadError();
            }
            _reader.reset();
            _file.reset();
            if (batch.recordCount > 0 || !batch.error.empty()) {
                return true;
            }
        }
    }

    void AnswerBatch(Batch& batch, const Cancellation& cancel) const override
    {
        batch.answers.resize(batch.recordCount);
        for (std::size_t k = 0; k < batch.recordCount; ++k) {
            const Record& record = batch.records[k];
            batch.answers[k] = record.readable ? _work(record, batch.firstIndex + k, cancel) : InvalidAnswer();
        }
    }

private:
    // Opens the file name ("-": the standard input). Returns false with the
    // diagnostic in error when it cannot be opened.
    bool Open(const std::string& name, std::string& error)
    {
        _name = &name;
        if (name == "-") {
            _reader.emplace(_standardInput);
            return true;
        }
        errno = 0;
        const int descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            const int openError = errno;
            error = std::string(PROGRAM_NAME) + ": " + name + ": cannot open";
            if (openError != 0) {
                error += std::string(": ") + std::strerror(openError);
            }
            return false;
        }
        _file = std::make_unique<OpenFile>(descriptor, _wakeDescriptor);
        _reader.emplace(_file->Stream());
        return true;
    }

    const std::vector<std::string>& _names;
    const RecordWork& _work;
    const bool _marksAccepted;
    std::istream& _standardInput;
    const int _wakeDescriptor;
    // The index in _names of the next file to open.
    std::size_t _next = 0;
    // The records read so far, over all files.
    std::uint64_t _recordsRead = 0;
    // The file being read and its reader; no reader between files.
    const std::string* _name = nullptr;
    std::unique_ptr<OpenFile> _file;
    std::optional<RecordReader> _reader;
};

// The indices first .. end - 1 in order. Holds a reference to work, which
// must outlive it.
class IndexSource : public Source {
public:
    IndexSource(std::uint64_t first, std::uint64_t end, const IndexWork& work) : _next(first), _end(end), _work(work) {}

    // Up to most indices (at most INDICES_PER_BATCH); the batch is flushed.
    bool Fill(Batch& batch, std::size_t most) override
    {
        if (_next == _end) {
            return false;
        }
        batch.firstIndex = _next;
        batch.indices =
            static_cast<std::size_t>(std::min<std::uint64_t>(std::min(most, INDICES_PER_BATCH), _end - _next));
        batch.flush = true;
        _next += batch.indices;
        return true;
    }

    void AnswerBatch(Batch& batch, const Cancellation& cancel) const override
    {
        batch.answers.resize(batch.indices);
        for (std::size_t k = 0; k < batch.indices; ++k) {
            batch.answers[k] = _work(batch.firstIndex + k, cancel);
        }
    }

private:
    std::uint64_t _next;
    const std::uint64_t _end;
    const IndexWork& _work;
};

// The status a failed write whose error is error (0 when unknown) earns: none
// for a closed pipe, which ends the run quietly, or for a write given up on
// when the run was interrupted (EINTR; the interruption sets the status);
// else Error, said on diagnostics.
ExitStatus OutputError(std::ostream& diagnostics, int error)
{
    if (error == EPIPE || error == EINTR) {
        return ExitStatus::Success;
    }
    diagnostics << PROGRAM_NAME << ": cannot write the output";
    if (error != 0) {
        diagnostics << ": " << std::strerror(error);
    }
    diagnostics << '\n';
    return ExitStatus::Error;
}

// The output stage of one run: writes the batches in order and keeps the
// status. Holds references to the run's streams and progress line (null for
// none), which must outlive it.
class Writer {
public:
    Writer(const OutputSettings& output, const Streams& streams, ProgressLine* progress)
        : _form(MakeFormWriter(output)), _streams(streams), _progress(progress)
    {
    }

    // Writes the answers of batch in order, each unreadable record's
    // diagnostic before its answer, then its error. Returns false, writing
    // nothing, once the output has failed; the status is then final.
    bool Write(const Batch& batch)
    {
        if (_failed) {
            return false;
        }
        for (std::size_t k = 0; k < batch.answers.size(); ++k) {
            if (batch.file != nullptr && !batch.records[k].readable) {
                const Record& record = batch.records[k];
                if (!Diagnose(*batch.file + ':' + std::to_string(record.line) + ": " + record.problem)) {
                    return false;
                }
            }
            const Answer& answer = batch.answers[k];
            if (!answer.problem.empty()) {
                if (!Diagnose(std::string(PROGRAM_NAME) + ": " + answer.problem)) {
                    return false;
                }
            } else {
                BoardLabel& label = _label;
                if (batch.file != nullptr) {
                    label.number = ++_records;
                    label.details.assign(*batch.file);
                    label.details += ':';
                    label.details += std::to_string(batch.records[k].line);
                    label.text = &batch.records[k].text;
                    label.problem = &batch.records[k].problem;
                } else {
                    label.number = batch.firstIndex + k;
                    label.details = Details(answer);
                    label.text = nullptr;
                    label.problem = nullptr;
                }
                errno = 0;
                if (!Wrote(_form->Write(_streams.output, answer, label))) {
                    return false;
                }
            }
            if (answer.failed) {
                _status.Raise(ExitStatus::Failure);
            }
        }
        _done += batch.answers.size();
        if (!batch.error.empty()) {
            if (!Diagnose(batch.error)) {
                return false;
            }
            _status.Raise(ExitStatus::Error);
        }
        if (batch.flush && !Flush()) {
            return false;
        }
        if (_progress != nullptr) {
            _progress->Update(_done);
        }
        return true;
    }

    // Ends the output: the sheet's held-back part. Returns false when the
    // output has failed.
    bool Finish()
    {
        if (_failed) {
            return false;
        }
        errno = 0;
        return Wrote(_form->Finish(_streams.output));
    }

    // Flushes the output. Returns false when it has failed.
    bool Flush()
    {
        errno = 0;
        _streams.output.flush();
        return _streams.output ? true : Failed(errno);
    }

    bool HasFailed() const { return _failed; }
    ExitStatus Status() const { return _status; }

private:
    // Writes line on the diagnostics, after the answers so far (so that on a
    // shared terminal the lines keep their order) and in place of the
    // progress line. Returns false when the output has failed.
    bool Diagnose(const std::string& line)
    {
        if (!Flush()) {
            return false;
        }
        if (_progress != nullptr) {
            _progress->Say(line);
        } else {
            _streams.diagnostics << line << '\n';
        }
        return true;
    }

    // Settles a write of the sheet that gave error. Returns false when it
    // or the output failed.
    bool Wrote(const std::string& error)
    {
        if (!error.empty()) {
            if (_progress != nullptr) {
                _progress->Stop();
            }
            _streams.diagnostics << PROGRAM_NAME << ": " << error << '\n';
            _status.Raise(ExitStatus::Error);
            _failed = true;
            return false;
        }
        return _streams.output ? true : Failed(errno);
    }

    bool Failed(int error)
    {
        if (_progress != nullptr) {
            _progress->Stop();
        }
        _status.Raise(OutputError(_streams.diagnostics, error));
        _failed = true;
        return false;
    }

    const std::unique_ptr<FormWriter> _form;
    const Streams& _streams;
    ProgressLine* const _progress;
    ExitStatus _status;
    bool _failed = false;
    std::uint64_t _done = 0;
    // The records labelled so far.
    std::uint64_t _records = 0;
    // The label of the answer being written, kept so that its details string is reused.
    BoardLabel _label;
};

// Hands out the batches of one run to its threads: each thread takes the next
// batch from the source (one thread reads at a time, in input order), answers
// it, and hands it to the output stage, which writes the batches in input
// order, whichever thread finished them. At most a fixed number of batches are
// read and not yet written, so memory stays bounded. On one thread a batch
// holds as many items as it can; on more, as many as take about BATCH_TIME by
// the time items have taken so far: one item until the first batch is
// answered. Holds references to its arguments, which must outlive it.
template <typename Answer, typename Write>
class BatchSchedule {
public:
    // Requires: threads >= 1.
    BatchSchedule(Source& source, BatchPool& pool, unsigned threads, const Answer& answer, const Write& write,
                  const std::function<bool()>& stopped)
        : _source(source),
          _pool(pool),
          _answer(answer),
          _write(write),
          _stopped(stopped),
          _sized(threads > 1),
          _ready(BATCHES_PER_JOB * threads, nullptr)
    {
        assert(threads >= 1);
    }

    // Takes, answers and hands on batches until the source has none left or
    // the run stops; calls firstRead (when not empty) once the first batch of
    // the run is read, before it is answered. Runs on every thread of the run
    // at once.
    void Serve(const std::function<void()>& firstRead = {})
    {
        for (Batch* batch = Take(); batch != nullptr; batch = Take()) {
            if (batch->sequence == 0 && firstRead) {
                firstRead();
            }
            const auto start = std::chrono::steady_clock::now();
            _answer(batch);
            const auto took =
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
            _items.fetch_add(std::max(batch->recordCount, batch->indices), std::memory_order_relaxed);
            _nanoseconds.fetch_add(static_cast<std::uint64_t>(took.count()), std::memory_order_relaxed);
            Hand(batch);
        }
    }

private:
    // The items of the next batch.
    std::size_t BatchItems() const
    {
        if (!_sized) {
            return RECORDS_PER_BATCH;
        }
        const std::uint64_t items = _items.load(std::memory_order_relaxed);
        if (items == 0) {
            return 1;
        }
        const std::uint64_t nanoseconds = std::max<std::uint64_t>(_nanoseconds.load(std::memory_order_relaxed), 1);
        const std::uint64_t fitting = static_cast<std::uint64_t>(BATCH_TIME.count()) * items / nanoseconds;
        return static_cast<std::size_t>(std::clamp<std::uint64_t>(fitting, 1, RECORDS_PER_BATCH));
    }

    // The next batch read, once no other thread is reading and fewer than the
    // most batches are in flight; null when the source has none left or the
    // run stops. The source is read without holding the lock, so that the
    // others go on answering and writing while the input waits.
    Batch* Take()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            if (_ended || _stopped()) {
                return nullptr;
            }
            if (!_reading && _read - _writtenCount < _ready.size()) {
                break;
            }
            // Timed, for a stop that nothing announces (an interruption).
            _changed.wait_for(lock, STOP_POLL);
        }
        _reading = true;
        lock.unlock();
        Batch* batch = _pool.Take();
        const bool filled = _source.Fill(*batch, BatchItems()) && !_stopped();
        lock.lock();
        _reading = false;
        _changed.notify_all();
        if (!filled) {
            _pool.Give(batch);
            _ended = true;
            return nullptr;
        }
        batch->sequence = _read++;
        return batch;
    }

    // Hands an answered batch to the output stage: unless another thread is
    // writing (which then writes it), writes it and every batch after it that
    // is ready, in order.
    void Hand(Batch* batch)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _ready[batch->sequence % _ready.size()] = batch;
        if (_writing) {
            return;
        }
        _writing = true;
        while (_ready[_writtenCount % _ready.size()] != nullptr) {
            Batch* const next = _ready[_writtenCount % _ready.size()];
            _ready[_writtenCount % _ready.size()] = nullptr;
            lock.unlock();
            _write(next);
            lock.lock();
            ++_writtenCount;
            _changed.notify_all();
        }
        _writing = false;
    }

    // How often a thread waiting for a batch looks whether the run has stopped.
    static constexpr std::chrono::milliseconds STOP_POLL{50};

    Source& _source;
    BatchPool& _pool;
    const Answer& _answer;
    const Write& _write;
    const std::function<bool()>& _stopped;
    // False on one thread: batches are then as large as they can be.
    const bool _sized;
    // Guards every member below it but the two counters.
    std::mutex _mutex;
    // Notified when a read ends or a batch is written.
    std::condition_variable _changed;
    // The answered batches not yet written, at their sequence number modulo
    // the most in flight (those in flight have distinct ones).
    std::vector<Batch*> _ready;
    std::uint64_t _read = 0;
    std::uint64_t _writtenCount = 0;
    bool _reading = false;
    bool _writing = false;
    bool _ended = false;
    // The items answered so far and the time they took, over all threads.
    std::atomic<std::uint64_t> _items{0};
    std::atomic<std::uint64_t> _nanoseconds{0};
};

// Runs the pipeline over the items of source: read in order, answered on
// settings.jobs threads, written in order. noun and total are for the
// progress line (total 0: unknown).
ExitStatus RunBatches(Source& source, const OutputSettings& output, const Streams& streams, const RunSettings& settings,
                      const std::string& noun, std::uint64_t total)
{
    assert(settings.jobs >= 1 && settings.jobs <= MAX_JOBS);
    // More threads than the hardware runs at once only take turns.
    const unsigned threads = std::min(settings.jobs, std::max(1U, std::thread::hardware_concurrency()));
    std::optional<ProgressLine> progress;
    if (settings.progress) {
        progress.emplace(streams.diagnostics, settings.progressDescriptor, noun, total, settings.progressTiming);
    }
    Writer writer(output, streams, progress ? &*progress : nullptr);
    const auto interrupted = [&settings] { return settings.interrupted != nullptr && settings.interrupted->load(); };
    // Set by the output stage when it stops the run: read no more.
    std::atomic<bool> stopping{false};
    const std::function<bool()> stopped = [&] { return stopping.load() || interrupted(); };
    BatchPool pool;
    const Cancellation cancel = settings.interrupted != nullptr ? Cancellation(*settings.interrupted) : Cancellation();
    const auto answer = [&source, &cancel](Batch* batch) {
        try {
            source.AnswerBatch(*batch, cancel);
        } catch (const Cancellation::Cancelled&) {
            batch->cancelled = true;
        }
    };
    const auto write = [&](Batch* batch) {
        if (stopping.load() || interrupted() || batch->cancelled || !writer.Write(*batch)) {
            stopping.store(true);
        }
        pool.Give(batch);
    };

    BatchSchedule<decltype(answer), decltype(write)> schedule(source, pool, threads, answer, write, stopped);
    // The other threads start once the first batch is read: an empty input
    // and one job start none.
    std::vector<std::thread> helpers;
    const std::function<void()> startHelpers = [&] {
        for (unsigned helper = 1; helper < threads; ++helper) {
            helpers.emplace_back([&schedule] { schedule.Serve(); });
        }
    };
    schedule.Serve(startHelpers);
    for (std::thread& helper : helpers) {
        helper.join();
    }

    // An interrupted document is still ended, so that what was written can be read.
    writer.Finish();
    if (progress) {
        progress->Stop();
    }
    ExitStatus status = writer.Status();
    if (!writer.HasFailed()) {
        status = FinishOutput(streams.output, streams.diagnostics, status);
    }
    if (interrupted()) {
        status.Raise(ExitStatus::Interrupted);
    }
    return status;
}

}  // namespace

ExitStatus RunRecords(const std::vector<std::string>& files, const Work& work, const OutputSettings& output,
                      const Streams& streams, const RunSettings& settings)
{
    const RecordWork whole = [&work](const Record& record, std::uint64_t /*recordIndex*/, const Cancellation& cancel) {
        return work(record.board, cancel);
    };
    return RunWholeRecords(files, whole, false, output, streams, settings);
}

ExitStatus RunWholeRecords(const std::vector<std::string>& files, const RecordWork& work, bool marksAccepted,
                           const OutputSettings& output, const Streams& streams, const RunSettings& settings)
{
    const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
    RecordSource source(names, work, marksAccepted, streams.input, settings.wakeDescriptor);
    return RunBatches(source, output, streams, settings, "records", 0);
}

ExitStatus RunIndices(std::uint64_t first, std::uint64_t count, const IndexWork& work, const OutputSettings& output,
                      const Streams& streams, const RunSettings& settings)
{
    assert(count <= std::numeric_limits<std::uint64_t>::max() - first);
    IndexSource source(first, first + count, work);
    return RunBatches(source, output, streams, settings, "puzzles", count);
}

ExitStatus FinishOutput(std::ostream& output, std::ostream& diagnostics, ExitStatus status)
{
    if (output) {
        errno = 0;
        output.flush();
    }
    if (!output) {
        status.Raise(OutputError(diagnostics, errno));
    }
    return status;
}

}  // namespace sudoku_tool
