#include "pipeline.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "records.h"

namespace sudoku_tool {

namespace {

// The most records read before their answers are written.
const std::size_t BATCH_RECORDS = 256;

// Records read from one input and their answers, in input order.
struct Batch {
    std::vector<Record> records;
    std::vector<Answer> answers;
    // True when the input had nothing more at hand as the batch ended.
    bool inputIdle = false;
};

// Reads up to BATCH_RECORDS records into batch; stops early when the input has
// nothing more at hand, so that no record waits for input that may be slow.
void ReadBatch(RecordReader& reader, Batch& batch)
{
    batch.records.clear();
    batch.inputIdle = false;
    Record record;
    while (batch.records.size() < BATCH_RECORDS && reader.Next(record)) {
        batch.records.push_back(record);
        if (!reader.InputWaiting()) {
            batch.inputIdle = true;
            return;
        }
    }
}

// Answers every record of batch. Touches no stream.
void AnswerBatch(const Work& work, Batch& batch)
{
    batch.answers.resize(batch.records.size());
    for (std::size_t k = 0; k < batch.records.size(); ++k) {
        const Record& record = batch.records[k];
        batch.answers[k] = record.readable ? work(record.board) : InvalidAnswer();
    }
}

// The status after a failed write whose error is error (0 when unknown).
int OutputFailure(std::ostream& diagnostics, int error)
{
    if (error == EPIPE) {
        return STATUS_SUCCESS;
    }
    diagnostics << PROGRAM_NAME << ": cannot write the output";
    if (error != 0) {
        diagnostics << ": " << std::strerror(error);
    }
    diagnostics << '\n';
    return STATUS_TROUBLE;
}

// One call of RunRecords: its settings and the status so far. Lives in the
// frame of that call and holds references to its arguments.
class RecordRun {
public:
    RecordRun(const Work& work, Format format, const Streams& streams)
        : _work(work), _format(format), _streams(streams), _status(STATUS_SUCCESS)
    {
    }

    // Answers the records of the file name ("-": the input stream). Returns
    // false when the output has failed, with the final status in Status().
    bool AnswerFile(const std::string& name)
    {
        if (name == "-") {
            return AnswerInput(name, _streams.input);
        }
        errno = 0;
        std::ifstream file(name, std::ios::binary);
        if (!file.is_open()) {
            const int error = errno;
            _streams.diagnostics << PROGRAM_NAME << ": " << name << ": cannot open";
            if (error != 0) {
                _streams.diagnostics << ": " << std::strerror(error);
            }
            _streams.diagnostics << '\n';
            _status = STATUS_TROUBLE;
            return true;
        }
        return AnswerInput(name, file);
    }

    int Status() const { return _status; }

private:
    bool AnswerInput(const std::string& name, std::istream& input)
    {
        RecordReader reader(input);
        Batch batch;
        for (ReadBatch(reader, batch); !batch.records.empty(); ReadBatch(reader, batch)) {
            AnswerBatch(_work, batch);
            if (!WriteBatch(name, batch)) {
                return false;
            }
        }
        if (!reader.ReadError().empty()) {
            _streams.diagnostics << PROGRAM_NAME << ": " << name << ": cannot read: " << reader.ReadError() << '\n';
            _status = STATUS_TROUBLE;
        }
        return true;
    }

    // Writes the answers of batch in order, each unreadable record's
    // diagnostic before its answer. Returns false when the output has failed.
    bool WriteBatch(const std::string& name, const Batch& batch)
    {
        for (std::size_t k = 0; k < batch.records.size(); ++k) {
            const Record& record = batch.records[k];
            if (!record.readable) {
                // Answers so far first: on a shared terminal the lines keep their order.
                if (!Flush()) {
                    return false;
                }
                _streams.diagnostics << name << ':' << record.line << ": " << record.problem << '\n';
            }
            const Answer& answer = batch.answers[k];
            errno = 0;
            _streams.output << AnswerText(answer, _format);
            if (!_streams.output) {
                _status = OutputFailure(_streams.diagnostics, errno);
                return false;
            }
            if (answer.failure) {
                _status = std::max(_status, STATUS_FAILURE);
            }
        }
        return !batch.inputIdle || Flush();
    }

    bool Flush()
    {
        errno = 0;
        _streams.output.flush();
        if (!_streams.output) {
            _status = OutputFailure(_streams.diagnostics, errno);
            return false;
        }
        return true;
    }

    const Work& _work;
    const Format _format;
    const Streams& _streams;
    int _status;
};

}  // namespace

int RunRecords(const std::vector<std::string>& files, const Work& work, Format format, const Streams& streams)
{
    RecordRun run(work, format, streams);
    const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
    for (const std::string& name : names) {
        if (!run.AnswerFile(name)) {
            return run.Status();
        }
    }
    return FinishOutput(streams.output, streams.diagnostics, run.Status());
}

int FinishOutput(std::ostream& output, std::ostream& diagnostics, int status)
{
    if (output) {
        errno = 0;
        output.flush();
    }
    if (!output) {
        return OutputFailure(diagnostics, errno);
    }
    return status;
}

}  // namespace sudoku_tool
